#pragma once

#include "db/database.h"

namespace lumora::db {

// Brings the schema up to the newest version, one numbered step at a time, each step in its own
// transaction; the reached version is kept in PRAGMA user_version (SQLite) or in the table
// schema_version (PostgreSQL).
int migrate(Connection& connection);

} // namespace lumora::db

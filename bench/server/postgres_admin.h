#pragma once

#include <string>

namespace bench {

// Runs one statement (CREATE DATABASE, DROP DATABASE) on the server `uri` names; throws with
// PostgreSQL's message when it fails.
void executeSql(const std::string& uri, const std::string& sql);

// `uri` with another database name: postgresql://authority/NAME?parameters.
std::string withDatabase(const std::string& uri, const std::string& name);

} // namespace bench

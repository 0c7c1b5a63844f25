#pragma once

#include "db/database.h"

#include <string>

namespace lumora::demo {

// Creates the demo account with sample data the first time; later starts leave it alone.
void ensureDemoAccount(db::Connection& connection, const std::string& email,
                       const std::string& password);

} // namespace lumora::demo

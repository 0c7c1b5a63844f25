#pragma once

#include "cli/arguments.h"

namespace lumora::cli {

// Reads a deck list (Arena or MTGO text) and stores it as a new deck of an existing account.
int runDeckImport(const Arguments& args);

} // namespace lumora::cli

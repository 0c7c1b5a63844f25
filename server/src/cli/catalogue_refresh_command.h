#pragma once

#include "cli/arguments.h"

namespace lumora::cli {

// Brings the catalogue of an existing database up to date from bulk-data files (or the *.json
// files of directories), while servers may be answering from it.
int runCatalogueRefresh(const Arguments& args);

} // namespace lumora::cli

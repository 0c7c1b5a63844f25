#pragma once

#include "cli/arguments.h"

namespace lumora::cli {

// Brings the catalogue of an existing database up to date from bulk-data files (or the *.json
// files of directories), while servers may be answering from it.
int runCatalogueRefresh(const Arguments& args);
// Adds a price archive's days to the price log (see catalogue/price_archive.h).
int runPriceImport(const Arguments& args);

} // namespace lumora::cli

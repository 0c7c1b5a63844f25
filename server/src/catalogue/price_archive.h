#pragma once

#include "db/database.h"

#include <cstdint>
#include <filesystem>

namespace lumora::catalogue {

struct PriceImportReport {
    // Printings of the archive that the catalogue holds, and the price-log rows written for them.
    int printings = 0;
    int rows = 0;
    // Printings of the archive that its identifiers file does not tie to a catalogue printing.
    int unknown = 0;
};

// Imports a price archive of the open card-data project: `prices` (AllPrices.json: data → uuid →
// paper → cardmarket | tcgplayer → retail → normal | foil → {"YYYY-MM-DD": price}), its uuids tied
// to catalogue printings through `identifiers` (AllIdentifiers.json: data → uuid →
// identifiers.scryfallId). Cardmarket gives the euro prices, TCGplayer the dollar ones. Both files
// are read one entry at a time. Each printing's days in the archive replace what the price log had
// for them, as a change log again; prices the archive lacks keep the log's. One transaction: a
// negative or non-numeric price, a date that is not a date or out of range (before 1993 or after
// `today`), or a damaged file change nothing, and the error names the file and the entry.
PriceImportReport importPrices(db::Connection& connection, const std::filesystem::path& prices,
                               const std::filesystem::path& identifiers, std::int64_t today);

} // namespace lumora::catalogue

#pragma once

#include "db/database.h"
#include "importing/card_lines.h"
#include "store/decks.h"

#include <optional>
#include <string>
#include <vector>

namespace lumora::importing {

struct DeckBuild {
    // One entry a card and board, in the order of the file; a line that names its printing
    // exactly (an id, or the set and collector number) makes it the preferred one.
    std::vector<store::DeckEntry> entries;
    // The lines that could not be read or found, with why.
    std::vector<SkippedLine> skipped;
    // "Format non reconnu" and the like: nothing of the text is read.
    std::optional<std::string> unknownFormat;
    // The deck's name, when the file gives one.
    std::optional<std::string> name;
};

// Reads a deck list (a text list with its sections, a .dck file, or a .dek or .cod XML file)
// into entries for the catalogue's cards.
DeckBuild buildDeck(db::Connection& db, const std::string& list);

} // namespace lumora::importing

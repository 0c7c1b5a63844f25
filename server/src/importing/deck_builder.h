#pragma once

#include "db/database.h"
#include "store/decks.h"

#include <string>
#include <vector>

namespace lumora::importing {

struct DeckBuild {
    std::vector<store::DeckEntry> entries;
    std::vector<std::string> problems; // one line per card that could not be read or found
};

// Turns an Arena or MTGO deck list into deck entries, keeping commander and sideboard sections.
DeckBuild buildDeck(db::Connection& db, const std::string& list);

} // namespace lumora::importing

#pragma once

#include "db/database.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

struct DeckEntry {
    std::int64_t cardId = 0;
    std::int64_t quantity = 0;
    bool sideboard = false;
    bool commander = false;
};

// Named members, because a swapped name and format would be stored without complaint.
struct NewDeck {
    std::string name;
    std::string format;
    std::optional<std::string> description = {};
    std::vector<DeckEntry> entries;
};

class Decks {
public:
    Decks(db::Connection& db, std::string publicUrl)
        : m_db(db)
        , m_publicUrl(std::move(publicUrl)) {}

    Json list(std::int64_t userId);
    // The deck with its entries, or null when the user has no such deck.
    Json one(std::int64_t userId, std::int64_t id);
    Json validate(std::int64_t userId, std::int64_t id);
    // Removes the card's entries of one side (sideboard or not); false when there were none.
    bool removeCard(std::int64_t userId, std::int64_t deckId, std::int64_t cardId, bool sideboard);
    // Entries of the same card and side are merged.
    std::int64_t create(std::int64_t userId, const NewDeck& deck);

private:
    Json header(db::Statement& row);
    db::Connection& m_db;
    std::string m_publicUrl;
};

} // namespace lumora::store

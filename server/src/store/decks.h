#pragma once

#include "db/database.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// The boards of a deck: `maybe` holds the cards being considered, outside the deck itself.
inline constexpr const char* kDeckBoards[] = {"main", "sideboard", "commander", "maybe"};
bool isDeckBoard(const std::string& board);
// The play formats a deck may be in: the catalogue's legality formats, and limited.
bool isDeckFormat(const std::string& format);

// What a deck and its entries may hold.
inline constexpr std::int64_t kMostDecks = 500;
inline constexpr std::int64_t kMostDeckEntries = 1000;
inline constexpr std::int64_t kMostCopiesInAnEntry = 250;

struct DeckEntry {
    std::int64_t cardId = 0;
    std::int64_t quantity = 0;
    std::string board = "main";
    // The printing the user would play, when one is preferred.
    std::optional<std::int64_t> printingId = {};
};

// One entry as stored.
struct StoredDeckEntry {
    std::int64_t id = 0;
    DeckEntry entry;
};

// The members of a deck a change names; the others keep their value.
struct DeckChange {
    std::optional<std::string> name;
    std::optional<std::string> format;
    // Set: the new description, null to clear it.
    std::optional<std::optional<std::string>> description;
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

    // Every deck of the user, or those holding the card `holding` on any board.
    Json list(std::int64_t userId, std::optional<std::int64_t> holding = std::nullopt);
    // The deck with its entries, or null when the user has no such deck.
    Json one(std::int64_t userId, std::int64_t id);
    Json validate(std::int64_t userId, std::int64_t id);
    // Per entry: the copies owned, those other decks use, where they lie, what is missing and
    // what it costs at today's prices (the cheapest printing, and the preferred one); null when
    // the user has no such deck.
    Json availability(std::int64_t userId, std::int64_t id);
    // Removes the card's entry of each of these boards; false when there were none.
    bool removeCard(std::int64_t userId, std::int64_t deckId, std::int64_t cardId,
                    const std::vector<std::string>& boards);
    // Entries of the same card and board are merged.
    std::int64_t create(std::int64_t userId, const NewDeck& deck);
    std::int64_t count(std::int64_t userId);
    bool exists(std::int64_t userId, std::int64_t id);
    bool change(std::int64_t userId, std::int64_t id, const DeckChange& change);
    bool remove(std::int64_t userId, std::int64_t id);
    // A public deck has a page at /d/<slug>, an unguessable address; false when the user has no
    // such deck.
    bool setPublic(std::int64_t userId, std::int64_t id, bool isPublic);
    // The public deck of that page (its id and its owner's), if it is public.
    std::optional<std::pair<std::int64_t, std::int64_t>> publicDeck(const std::string& slug);
    // A new deck of the user's with the same format, description and entries.
    std::optional<std::int64_t> copy(std::int64_t userId, std::int64_t id, const std::string& name);

    // The entries of a deck the caller knows to be the user's.
    std::int64_t entryCount(std::int64_t deckId);
    std::optional<StoredDeckEntry> entry(std::int64_t deckId, std::int64_t entryId);
    // The entry of that card on that board, if the deck has one.
    std::optional<StoredDeckEntry> entryOf(std::int64_t deckId, std::int64_t cardId,
                                           const std::string& board);
    std::int64_t addEntry(std::int64_t deckId, const DeckEntry& entry);
    // Writes the entry's quantity, board and printing as given.
    void writeEntry(std::int64_t deckId, const StoredDeckEntry& entry);
    void removeEntry(std::int64_t deckId, std::int64_t entryId);

private:
    Json header(db::Statement& row);
    // For the list: each deck's colour identity, whether its format's rules hold, the copies the
    // collection lacks and its value at the cheapest prices (by deck id, of these decks).
    std::map<std::int64_t, Json> summaries(std::int64_t userId,
                                           const std::map<std::int64_t, std::string>& formats);
    db::Connection& m_db;
    std::string m_publicUrl;
};

} // namespace lumora::store

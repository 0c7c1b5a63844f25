/*
 * Stores decks and their entries in SQL and renders decks as JSON. The deck list and the single
 * deck share one select and one row renderer, then fill in cards from a single lookup made after
 * the rows are read. Methods that take a user id test ownership in their SQL or through exists(),
 * while the entry methods take just a deck id and rely on the caller having settled whose deck it
 * is. An entry's board text decides its sideboard and commander flags, so the three are written
 * together.
 */
#include "store/decks.h"

#include "store/cards.h"
#include "util/crypto.h"

#include <algorithm>
#include <iterator>

namespace lumora::store {

namespace {
// Columns are read by position: header() takes 0 to 5 and 7, while list() and one() read the
// commander's card id from 6. The text ends inside the WHERE clause, so callers append to it, and
// the user id is the first value to bind. A deck with 60 main, 15 sideboard and 4 maybe copies
// counts 75; COALESCE turns the NULL sum of an empty deck into 0. With two commanders, the entry
// with the lowest id is taken.
constexpr const char* kSelect =
    "SELECT d.id, d.name, d.format, d.description, d.is_public, "
    "(SELECT COALESCE(SUM(quantity), 0) FROM deck_cards WHERE deck_id = d.id AND board <> "
    "'maybe'), "
    "(SELECT card_id FROM deck_cards WHERE deck_id = d.id AND is_commander = 1 "
    " ORDER BY id LIMIT 1), d.public_slug FROM decks d WHERE d.user_id = ? ";

// No id and an id absent from the map both end as JSON null, so a lost card does not fail the
// whole answer.
Json cardOrNull(const std::unordered_map<std::int64_t, Json>& cards,
                std::optional<std::int64_t> id) {
    if (!id)
        return nullptr;
    const auto it = cards.find(*id);
    return it == cards.end() ? Json() : it->second;
}
} // namespace

// Reads the row the statement stands on, so step() must have returned true first. The null
// commander also reserves its key's place, because ordered_json keeps insertion order when the
// value is assigned later.
Json Decks::header(db::Statement& row) {
    // The commander is filled in by the caller, which loads every card it needs at once.
    return {{"id", row.i64(0)},
            {"name", row.text(1)},
            {"format", row.text(2)},
            {"description", row.isNull(3) ? Json() : Json(row.text(3))},
            {"isPublic", row.i64(4) != 0},
            {"commander", nullptr},
            {"cardCount", row.i64(5)},
            {"publicUrl", row.isNull(7) ? Json() : Json(m_publicUrl + "/d/" + row.text(7))}};
}

Json Decks::list(std::int64_t userId, std::optional<std::int64_t> holding) {
    // The optional clause adds a second placeholder after the user id, which is why `holding` is
    // bound last.
    auto stmt = m_db.prepare(
        std::string(kSelect) +
        (holding ? "AND d.id IN (SELECT deck_id FROM deck_cards WHERE card_id = ?) " : "") +
        "ORDER BY d.id");
    stmt.bind(userId);
    if (holding)
        stmt.bind(*holding);
    Json decks = Json::array();
    // Gets one element per deck, empty ones included, so that index i means the same deck here and
    // in `decks`.
    std::vector<std::optional<std::int64_t>> commanders;
    std::vector<std::int64_t> cardIds;
    while (stmt.step()) {
        decks.push_back(header(stmt));
        commanders.push_back(stmt.optI64(6));
        if (commanders.back())
            cardIds.push_back(*commanders.back());
    }
    const auto cards = Cards(m_db, m_publicUrl).byIdMap(userId, cardIds);
    std::map<std::int64_t, std::string> formats;
    for (const Json& deck : decks)
        formats[deck["id"].get<std::int64_t>()] = deck["format"].get<std::string>();
    // The summaries are keyed by deck id, not by position. A deck without one gets a null value
    // from operator[], whose items() is empty, so nothing is added to it.
    std::map<std::int64_t, Json> summary = summaries(userId, formats);
    for (std::size_t i = 0; i < decks.size(); ++i) {
        decks[i]["commander"] = cardOrNull(cards, commanders[i]);
        for (auto& [key, value] : summary[decks[i]["id"].get<std::int64_t>()].items())
            decks[i][key] = value;
    }
    return decks;
}

Json Decks::one(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kSelect) + "AND d.id = ?");
    // Another user's deck and a deck that does not exist both give null here.
    if (!stmt.bindAll(userId, id).step())
        return nullptr;
    Json deck = header(stmt);
    const std::optional<std::int64_t> commander = stmt.optI64(6);

    // The commander first, then the main deck, the sideboard and the cards considered.
    auto entries = m_db.prepare(
        "SELECT id, card_id, quantity, is_sideboard, is_commander, board, printing_id "
        "FROM deck_cards WHERE deck_id = ? ORDER BY is_commander DESC, is_sideboard ASC, "
        "CASE WHEN board = 'maybe' THEN 1 ELSE 0 END, id ASC");
    // The deck id is enough, since the query above has already matched it to the user.
    entries.bind(id);
    std::vector<std::int64_t> cardIds;
    Json rows = Json::array();
    while (entries.step()) {
        cardIds.push_back(entries.i64(1));
        // "card" holds the bare card id for now; it is replaced by the card itself once the lookup
        // has run.
        rows.push_back({{"id", entries.i64(0)},
                        {"card", entries.i64(1)},
                        {"quantity", entries.i64(2)},
                        {"isSideboard", entries.i64(3) != 0},
                        {"isCommander", entries.i64(4) != 0},
                        {"board", entries.text(5)},
                        {"printingId", entries.isNull(6) ? Json() : Json(entries.i64(6))}});
    }
    if (commander)
        cardIds.push_back(*commander);
    const auto cards = Cards(m_db, m_publicUrl).byIdMap(userId, cardIds);
    deck["commander"] = cardOrNull(cards, commander);
    // An entry whose card was not found stays in the list with a null card, so its id and quantity
    // are still reported.
    for (Json& row : rows)
        row["card"] = cardOrNull(cards, row["card"].get<std::int64_t>());
    deck["cards"] = std::move(rows);
    return deck;
}

// Ownership is part of the DELETE itself, so a deck of another user loses nothing and the result
// is false, as it is for an empty list of boards.
bool Decks::removeCard(std::int64_t userId, std::int64_t deckId, std::int64_t cardId,
                       const std::vector<std::string>& boards) {
    auto stmt = m_db.prepare("DELETE FROM deck_cards WHERE deck_id = ? AND card_id = ? "
                             "AND board = ? AND deck_id IN "
                             "(SELECT id FROM decks WHERE user_id = ?)");
    bool removed = false;
    for (const std::string& board : boards) {
        stmt.bindAll(deckId, cardId, board, userId).run();
        // Keeps an earlier hit: if "main" deletes one row and "maybe" none, the second pass gives
        // 0 > 0 || true, still true. The count has to be read before another statement changes it.
        removed = m_db.changes() > 0 || removed;
        stmt.reset();
    }
    return removed;
}

// Entries go through addEntry(), so 2 and then 1 copies of a card on "main" become one row of 3.
// Format and board are stored as given; isDeckFormat() and isDeckBoard() are for the caller to
// apply beforehand.
std::int64_t Decks::create(std::int64_t userId, const NewDeck& deck) {
    auto insert =
        m_db.prepare("INSERT INTO decks (user_id, name, format, description) VALUES (?, ?, ?, ?) "
                     "RETURNING id");
    insert.bindAll(userId, deck.name, deck.format, deck.description).step();
    const std::int64_t deckId = insert.i64(0);
    insert.reset();
    for (const DeckEntry& entry : deck.entries)
        addEntry(deckId, entry);
    return deckId;
}

std::int64_t Decks::count(std::int64_t userId) {
    auto stmt = m_db.prepare("SELECT COUNT(*) FROM decks WHERE user_id = ?");
    stmt.bind(userId).step();
    return stmt.i64(0);
}

bool Decks::exists(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare("SELECT 1 FROM decks WHERE id = ? AND user_id = ?");
    return stmt.bindAll(id, userId).step();
}

// The updates below name the deck by id alone, so the exists() test must come first. A change that
// names no member still returns true for the user's own deck.
bool Decks::change(std::int64_t userId, std::int64_t id, const DeckChange& change) {
    if (!exists(userId, id))
        return false;
    if (change.name)
        m_db.prepare("UPDATE decks SET name = ? WHERE id = ?").bindAll(*change.name, id).run();
    if (change.format)
        m_db.prepare("UPDATE decks SET format = ? WHERE id = ?").bindAll(*change.format, id).run();
    // The outer optional says whether to write at all; the inner one is the value bound, empty for
    // NULL.
    if (change.description)
        m_db.prepare("UPDATE decks SET description = ? WHERE id = ?")
            .bindAll(*change.description, id)
            .run();
    return true;
}

// A new token is drawn on each call that makes a deck public, but COALESCE stores it just when the
// deck has no slug yet.
bool Decks::setPublic(std::int64_t userId, std::int64_t id, bool isPublic) {
    if (!exists(userId, id))
        return false;
    // Made public, a deck keeps the page it has; made private, its page is gone for good (a
    // later one has another address).
    if (isPublic)
        m_db.prepare("UPDATE decks SET is_public = 1, public_slug = COALESCE(public_slug, ?) "
                     "WHERE id = ?")
            .bindAll(crypto::newToken().substr(0, 32), id)
            .run();
    else
        m_db.prepare("UPDATE decks SET is_public = 0, public_slug = NULL WHERE id = ?")
            .bind(id)
            .run();
    return true;
}

// Needs no user, because the slug alone identifies the page. The owner's id is returned so that
// the caller can go on to methods that ask for one.
std::optional<std::pair<std::int64_t, std::int64_t>> Decks::publicDeck(const std::string& slug) {
    auto stmt =
        m_db.prepare("SELECT id, user_id FROM decks WHERE public_slug = ? AND is_public = 1");
    if (!stmt.bind(slug).step())
        return std::nullopt;
    return std::pair(stmt.i64(0), stmt.i64(1));
}

bool Decks::remove(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare("DELETE FROM decks WHERE id = ? AND user_id = ?");
    stmt.bindAll(id, userId).run();
    return m_db.changes() > 0;
}

// The INSERT ... SELECT checks ownership and creates the deck in one statement: with no matching
// source it inserts nothing and returns no row. The public flag and slug are not carried over, so
// the copy does not share the original's page.
std::optional<std::int64_t> Decks::copy(std::int64_t userId, std::int64_t id,
                                        const std::string& name) {
    auto insert = m_db.prepare("INSERT INTO decks (user_id, name, format, description) "
                               "SELECT user_id, ?, format, description FROM decks "
                               "WHERE id = ? AND user_id = ? RETURNING id");
    if (!insert.bindAll(name, id, userId).step())
        return std::nullopt;
    const std::int64_t copyId = insert.i64(0);
    insert.reset();
    // Inserting in id order lets the copy list its entries as the original does, since one() sorts
    // by id last.
    m_db.prepare("INSERT INTO deck_cards (deck_id, card_id, quantity, is_sideboard, is_commander, "
                 "board, printing_id) SELECT ?, card_id, quantity, is_sideboard, is_commander, "
                 "board, printing_id FROM deck_cards WHERE deck_id = ? ORDER BY id")
        .bindAll(copyId, id)
        .run();
    return copyId;
}

// Counts rows, not copies: four copies of one card on one board are 1. Cards on "maybe" count too.
std::int64_t Decks::entryCount(std::int64_t deckId) {
    auto stmt = m_db.prepare("SELECT COUNT(*) FROM deck_cards WHERE deck_id = ?");
    stmt.bind(deckId).step();
    return stmt.i64(0);
}

namespace {
// storedEntry() reads these columns by position, and the deck id is the first value to bind.
constexpr const char* kEntryColumns =
    "SELECT id, card_id, quantity, board, printing_id FROM deck_cards WHERE deck_id = ? ";

StoredDeckEntry storedEntry(const db::Statement& row) {
    return {row.i64(0), {row.i64(1), row.i64(2), row.text(3), row.optI64(4)}};
}
} // namespace

// Matching the deck as well keeps an entry id from another deck from being found.
std::optional<StoredDeckEntry> Decks::entry(std::int64_t deckId, std::int64_t entryId) {
    auto stmt = m_db.prepare(std::string(kEntryColumns) + "AND id = ?");
    if (!stmt.bindAll(deckId, entryId).step())
        return std::nullopt;
    return storedEntry(stmt);
}

std::optional<StoredDeckEntry> Decks::entryOf(std::int64_t deckId, std::int64_t cardId,
                                              const std::string& board) {
    auto stmt = m_db.prepare(std::string(kEntryColumns) + "AND card_id = ? AND board = ?");
    if (!stmt.bindAll(deckId, cardId, board).step())
        return std::nullopt;
    return storedEntry(stmt);
}

// Returns the row's id whether it was inserted or merged. Adding 3 copies without a printing to a
// row of 2 with printing 7 leaves 5 copies and printing 7. The sum is not capped here.
std::int64_t Decks::addEntry(std::int64_t deckId, const DeckEntry& entry) {
    // A card already on that board gets the copies (and keeps its printing unless one is given).
    auto add = m_db.prepare(
        "INSERT INTO deck_cards (deck_id, card_id, quantity, is_sideboard, is_commander, board, "
        "printing_id) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (deck_id, card_id, board) "
        "DO UPDATE SET quantity = deck_cards.quantity + excluded.quantity, "
        "printing_id = COALESCE(excluded.printing_id, deck_cards.printing_id) RETURNING id");
    // The flags need no update on conflict: the board is part of the conflict key, so the existing
    // row already has the matching ones.
    add.bindAll(deckId, entry.cardId, entry.quantity, entry.board == "sideboard",
                entry.board == "commander", entry.board, entry.printingId)
        .step();
    return add.i64(0);
}

// Replaces where addEntry() adds: the quantity is overwritten and an empty printing clears the
// stored one. A card has one row per deck and board, so look with entryOf() before moving an entry
// to a board that may already hold the card.
void Decks::writeEntry(std::int64_t deckId, const StoredDeckEntry& stored) {
    const DeckEntry& entry = stored.entry;
    m_db.prepare("UPDATE deck_cards SET quantity = ?, board = ?, is_sideboard = ?, "
                 "is_commander = ?, printing_id = ? WHERE id = ? AND deck_id = ?")
        .bindAll(entry.quantity, entry.board, entry.board == "sideboard",
                 entry.board == "commander", entry.printingId, stored.id, deckId)
        .run();
}

void Decks::removeEntry(std::int64_t deckId, std::int64_t entryId) {
    m_db.prepare("DELETE FROM deck_cards WHERE id = ? AND deck_id = ?")
        .bindAll(entryId, deckId)
        .run();
}

// Compares text exactly, so "Main" is not a board.
bool isDeckBoard(const std::string& board) {
    return std::find(std::begin(kDeckBoards), std::end(kDeckBoards), board) !=
           std::end(kDeckBoards);
}

bool isDeckFormat(const std::string& format) {
    static const char* const formats[] = {
        "alchemy",  "brawl",           "commander", "duel",    "future",      "gladiator",
        "historic", "legacy",          "limited",   "modern",  "oathbreaker", "oldschool",
        "pauper",   "paupercommander", "penny",     "pioneer", "predh",       "premodern",
        "standard", "standardbrawl",   "timeless",  "vintage"};
    return std::find(std::begin(formats), std::end(formats), format) != std::end(formats);
}

} // namespace lumora::store

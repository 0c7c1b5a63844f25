/*
 * Reads and writes decks and their entries, with ownership tested in the SQL through the deck's
 * user. Reading works in two passes: the rows are collected together with the card ids they
 * mention, then one byIdMap() call loads those cards and the ids are replaced by the card objects.
 * Writing a deck inserts its header first, because the entries need the new id.
 */
#include "store/decks.h"

#include "store/cards.h"

namespace lumora::store {

namespace {
// Column 5 sums quantities over both sides, so 60 main and 15 sideboard cards give 75. Column 6 is
// the commander with the lowest entry id, or NULL without one; header() leaves it to its callers.
constexpr const char* kSelect =
    "SELECT d.id, d.name, d.format, d.description, d.is_public, "
    "(SELECT COALESCE(SUM(quantity), 0) FROM deck_cards WHERE deck_id = d.id), "
    "(SELECT card_id FROM deck_cards WHERE deck_id = d.id AND is_commander = 1 "
    " ORDER BY id LIMIT 1) FROM decks d WHERE d.user_id = ? ";

// Gives JSON null both for a missing id and for a card the map does not hold, so one unknown card
// does not spoil the whole answer.
Json cardOrNull(const std::unordered_map<std::int64_t, Json>& cards,
                std::optional<std::int64_t> id) {
    if (!id)
        return nullptr;
    const auto it = cards.find(*id);
    return it == cards.end() ? Json() : it->second;
}
} // namespace

// Expects a statement standing on a row of kSelect. The null commander also reserves the key's
// place, because ordered JSON keeps insertion order when the value is assigned later.
Json Decks::header(db::Statement& row) {
    // The commander is filled in by the caller, which loads every card it needs at once.
    return {{"id", row.i64(0)},
            {"name", row.text(1)},
            {"format", row.text(2)},
            {"description", row.isNull(3) ? Json() : Json(row.text(3))},
            {"isPublic", row.i64(4) != 0},
            {"commander", nullptr},
            {"cardCount", row.i64(5)}};
}

Json Decks::list(std::int64_t userId) {
    auto stmt = m_db.prepare(std::string(kSelect) + "ORDER BY d.id");
    stmt.bind(userId);
    Json decks = Json::array();
    // Gets one element per deck, empty ones included, so that index i matches decks[i] below.
    // cardIds skips the empty ones and cannot be used for that.
    std::vector<std::optional<std::int64_t>> commanders;
    std::vector<std::int64_t> cardIds;
    while (stmt.step()) {
        decks.push_back(header(stmt));
        commanders.push_back(stmt.optI64(6));
        if (commanders.back())
            cardIds.push_back(*commanders.back());
    }
    const auto cards = Cards(m_db, m_publicUrl).byIdMap(userId, cardIds);
    for (std::size_t i = 0; i < decks.size(); ++i)
        decks[i]["commander"] = cardOrNull(cards, commanders[i]);
    return decks;
}

Json Decks::one(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kSelect) + "AND d.id = ?");
    if (!stmt.bindAll(userId, id).step())
        return nullptr;
    Json deck = header(stmt);
    const std::optional<std::int64_t> commander = stmt.optI64(6);

    // Commanders come first, then the main deck, then the sideboard, each in the order the entries
    // were added.
    auto entries = m_db.prepare("SELECT id, card_id, quantity, is_sideboard, is_commander "
                                "FROM deck_cards WHERE deck_id = ? "
                                "ORDER BY is_commander DESC, is_sideboard ASC, id ASC");
    entries.bind(id);
    std::vector<std::int64_t> cardIds;
    Json rows = Json::array();
    while (entries.step()) {
        // "card" holds the bare id for now; the loop after byIdMap() reads it and puts the card
        // object in its place.
        cardIds.push_back(entries.i64(1));
        rows.push_back({{"id", entries.i64(0)},
                        {"card", entries.i64(1)},
                        {"quantity", entries.i64(2)},
                        {"isSideboard", entries.i64(3) != 0},
                        {"isCommander", entries.i64(4) != 0}});
    }
    if (commander)
        cardIds.push_back(*commander);
    const auto cards = Cards(m_db, m_publicUrl).byIdMap(userId, cardIds);
    deck["commander"] = cardOrNull(cards, commander);
    for (Json& row : rows)
        row["card"] = cardOrNull(cards, row["card"].get<std::int64_t>());
    deck["cards"] = std::move(rows);
    return deck;
}

// Entries are matched by side only, so asking for the main side also removes the card's commander
// entry if that is stored with is_sideboard = 0. The subquery makes the delete match nothing in
// another user's deck.
bool Decks::removeCard(std::int64_t userId, std::int64_t deckId, std::int64_t cardId,
                       bool sideboard) {
    auto stmt = m_db.prepare("DELETE FROM deck_cards WHERE deck_id = ? AND card_id = ? "
                             "AND is_sideboard = ? AND deck_id IN "
                             "(SELECT id FROM decks WHERE user_id = ?)");
    stmt.bindAll(deckId, cardId, sideboard, userId).run();
    return m_db.changes() > 0;
}

std::int64_t Decks::create(std::int64_t userId, const NewDeck& deck) {
    auto insert =
        m_db.prepare("INSERT INTO decks (user_id, name, format, description) VALUES (?, ?, ?, ?) "
                     "RETURNING id");
    insert.bindAll(userId, deck.name, deck.format, deck.description).step();
    const std::int64_t deckId = insert.i64(0);
    // Merging depends on the commander flag as well as the side. Two plain entries of 2 and 1
    // become one row of 3, while a commander entry of the same card keeps its own row.
    auto add = m_db.prepare(
        "INSERT INTO deck_cards (deck_id, card_id, quantity, is_sideboard, is_commander) "
        "VALUES (?, ?, ?, ?, ?) ON CONFLICT (deck_id, card_id, is_sideboard, is_commander) "
        "DO UPDATE SET quantity = deck_cards.quantity + excluded.quantity");
    for (const DeckEntry& entry : deck.entries) {
        add.bindAll(deckId, entry.cardId, entry.quantity, entry.sideboard, entry.commander).run();
        // The statement is prepared once and reused; it has to be reset before the next entry can
        // be bound.
        add.reset();
    }
    return deckId;
}

} // namespace lumora::store

/*
 * Loads decks from the database into the form the format rules expect and turns the result into
 * JSON, either in full for one deck or as a short summary for many. Both paths go through
 * deckCards, which folds a deck's entries into one record per card, and then through checkDeck.
 * What the user owns is queried apart and compared in memory, and it never affects whether a deck
 * is valid. The summaries read all the user's decks, holdings and prices in three statements
 * instead of querying deck by deck.
 */
#include "store/deck_rules.h"
#include "store/decks.h"
#include "store/owned_copies_sql.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lumora::store {

namespace {

// A deck's cards as its rules see them (the cards considered are not part of the deck), in the
// order of their first entry, with each card's id.
struct DeckCards {
    // cards and cardIds run in parallel and indexOf gives a card's position in both, so the three
    // must grow together.
    std::vector<RuleCard> cards;
    std::vector<std::int64_t> cardIds;
    std::map<std::int64_t, std::size_t> indexOf;
};

// A card's status in one format, from the catalogue's legalities object as the loader writes
// it (`{"modern":"legal",...}`); not_legal when the format is missing.
std::string legalityIn(const std::string& legalities, const std::string& format) {
    // The quotes are part of the search, so looking for "brawl" does not stop inside
    // "standardbrawl".
    const std::string key = "\"" + format + "\"";
    for (std::size_t at = legalities.find(key); at != std::string::npos;
         at = legalities.find(key, at + 1)) {
        std::size_t i = at + key.size();
        while (i < legalities.size() && legalities[i] == ' ')
            ++i;
        if (i >= legalities.size() || legalities[i] != ':')
            continue; // a value, not a key
        ++i;
        while (i < legalities.size() && legalities[i] == ' ')
            ++i;
        // A value that is not a string is treated like an absent format.
        if (i >= legalities.size() || legalities[i] != '"')
            return "not_legal";
        // In {"modern":"legal"} the key is found at 1, i reaches the opening quote at 10 and end
        // is 16, so 5 characters are taken from 11: legal.
        const std::size_t end = legalities.find('"', i + 1);
        return end == std::string::npos ? "not_legal" : legalities.substr(i + 1, end - i - 1);
    }
    return "not_legal";
}

// The cards of one deck (`deckId`), or of every deck of the user, in one statement.
std::map<std::int64_t, DeckCards> deckCards(db::Connection& db, std::int64_t userId,
                                            std::optional<std::int64_t> deckId) {
    // One deck by its id (its own index), or every deck by the user.
    auto entries = db.prepare(
        std::string(
            "SELECT e.deck_id, e.card_id, c.name, c.type_line, c.oracle_text, "
            "c.color_identity, c.legalities, c.any_number, e.board, e.quantity, d.format FROM "
            "deck_cards e JOIN decks d ON d.id = e.deck_id JOIN cards c ON c.id = "
            "e.card_id WHERE d.user_id = ? AND ") +
        (deckId ? "e.deck_id = ?" : "1 = 1") + " AND e.board <> 'maybe' ORDER BY e.deck_id, e.id");
    entries.bind(userId);
    // The second placeholder exists only when a deck is given, so the bind depends on the same
    // condition as the SQL text.
    if (deckId)
        entries.bind(*deckId);
    std::map<std::int64_t, DeckCards> decks;
    while (entries.step()) {
        DeckCards& deck = decks[entries.i64(0)];
        const std::int64_t cardId = entries.i64(1);
        // The size before the push is the index the new card will get. For a card already seen,
        // emplace changes nothing and at points to its first position.
        auto [at, added] = deck.indexOf.emplace(cardId, deck.cards.size());
        if (added) {
            RuleCard card;
            card.name = entries.text(2);
            card.typeLine = entries.text(3);
            card.oracleText = entries.optText(4).value_or("");
            card.colorIdentity = entries.text(5);
            // Only the deck's format matters here: read without parsing the whole object.
            const std::string format = entries.text(10);
            // The object holds this one format only, so checkDeck must be called with the deck's
            // stored format; with any other, each card would read as not legal.
            card.legalities[format] = legalityIn(entries.text(6), format);
            card.anyNumber = entries.i64(7) != 0;
            deck.cards.push_back(std::move(card));
            deck.cardIds.push_back(cardId);
        }
        // Runs for every entry, new card or not: one of 3 on the main board and one of 1 in the
        // sideboard end as a single card with main 3 and sideboard 1. Any board other than
        // commander and sideboard adds to main.
        RuleCard& card = deck.cards[at->second];
        const std::string board = entries.text(8);
        (board == "commander"   ? card.commander
         : board == "sideboard" ? card.sideboard
                                : card.main) += entries.i64(9);
    }
    return decks;
}

// The same sum that checkDeck holds against the copy limit.
std::int64_t copiesOf(const RuleCard& card) {
    return card.main + card.sideboard + card.commander;
}

} // namespace

Json Decks::validate(std::int64_t userId, std::int64_t id) {
    auto deck = m_db.prepare("SELECT format FROM decks WHERE id = ? AND user_id = ?");
    // A deck that does not exist and one of another user give the same null.
    if (!deck.bindAll(id, userId).step())
        return nullptr;
    const std::string format = deck.text(0);
    deck.reset();
    // A deck without entries has no key in the map; the brackets then create an empty one, which
    // is still checked and fails on its size.
    DeckCards loaded = std::move(deckCards(m_db, userId, id)[id]);
    const std::vector<RuleCard>& cards = loaded.cards;
    const std::vector<std::int64_t>& cardIds = loaded.cardIds;
    const DeckCheck check = checkDeck(format, cards);

    // What the collection holds of the deck's cards, in one statement.
    std::map<std::int64_t, std::int64_t> owned;
    // The subquery also takes in cards from the maybe board; their rows are simply never looked up
    // below.
    auto held = m_db.prepare(std::string("SELECT o.card_id, SUM(") + kOwnedCopiesSql +
                             ") FROM owned_printings o WHERE o.user_id = ?1 AND o.card_id IN "
                             "(SELECT card_id FROM deck_cards WHERE deck_id = ?2) GROUP BY "
                             "o.card_id");
    held.bindAll(userId, id);
    while (held.step())
        owned[held.i64(0)] = held.i64(1);
    held.reset();
    Json missing = Json::array();
    // Each card is compared once with its copies on all boards together. The brackets on owned
    // give 0 for a card that is not held.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (owned[cardIds[i]] < copiesOf(cards[i]))
            missing.push_back(cards[i].name);
    Json errors = Json::array();
    Json problems = Json::array();
    // The same problems are given twice: as bare sentences in errors, and with code and cards in
    // problems.
    for (const DeckProblem& problem : check.problems) {
        errors.push_back(problem.message);
        problems.push_back(
            {{"code", problem.code}, {"message", problem.message}, {"cards", problem.cards}});
    }
    // Only broken rules make a deck invalid; cards absent from the collection are reported beside
    // that verdict.
    return {{"valid", check.problems.empty()},     {"format", format},
            {"illegal_cards", check.illegalCards}, {"missing_from_collection", std::move(missing)},
            {"errors", std::move(errors)},         {"problems", std::move(problems)},
            {"mainCount", check.mainCount},        {"sideboardCount", check.sideboardCount}};
}

std::map<std::int64_t, Json> Decks::summaries(std::int64_t userId,
                                              const std::map<std::int64_t, std::string>& formats) {
    std::map<std::int64_t, DeckCards> decks = deckCards(m_db, userId, std::nullopt);
    // What the user holds of the decks' cards, and their cheapest paper printing's price.
    const std::string cardsOfDecks = "(SELECT e.card_id FROM deck_cards e JOIN decks d ON d.id = "
                                     "e.deck_id WHERE d.user_id = ?1)";
    std::map<std::int64_t, std::int64_t> owned;
    auto held = m_db.prepare(std::string("SELECT o.card_id, SUM(") + kOwnedCopiesSql +
                             ") FROM owned_printings o WHERE o.user_id = ?1 AND o.card_id IN " +
                             cardsOfDecks + " GROUP BY o.card_id");
    held.bind(userId);
    while (held.step())
        owned[held.i64(0)] = held.i64(1);
    held.reset();
    // A card with no priced paper printing gets no row, and so adds nothing to the value.
    std::map<std::int64_t, double> cheapest;
    auto prices = m_db.prepare("SELECT p.card_id, MIN(p.price_eur) FROM printings p WHERE "
                               "p.card_id IN " +
                               cardsOfDecks +
                               " AND p.price_eur IS NOT NULL AND p.digital = 0 GROUP BY p.card_id");
    prices.bind(userId);
    while (prices.step())
        cheapest[prices.i64(0)] = prices.f64(1);
    prices.reset();

    std::map<std::int64_t, Json> out;
    // The caller's map decides which decks are summarised, and its formats must match the stored
    // ones, because the loaded legalities cover only those.
    for (const auto& [deckId, format] : formats) {
        const DeckCards& deck = decks[deckId];
        const DeckCheck check = checkDeck(format, deck.cards);
        std::int64_t missing = 0;
        double value = 0;
        std::string identity;
        // Needs a pass of its own: cards come in entry order, so a commander may follow cards
        // whose colours should not count.
        bool led = false;
        for (const RuleCard& card : deck.cards)
            led = led || card.commander > 0;
        for (std::size_t i = 0; i < deck.cards.size(); ++i) {
            const RuleCard& card = deck.cards[i];
            const std::int64_t id = deck.cardIds[i];
            // Held at 0 per card so that a surplus cannot hide a shortage: needing 4 with 1 owned
            // and 1 with 5 owned gives 3, not -1. Each deck is measured against the whole
            // collection, so one copy can serve several decks here.
            missing += std::max<std::int64_t>(0, copiesOf(card) - owned[id]);
            if (const auto it = cheapest.find(id); it != cheapest.end())
                value += it->second * static_cast<double>(copiesOf(card));
            // A commander's deck has its colours; any other deck those of all its cards.
            if (!led || card.commander > 0)
                identity += card.colorIdentity;
        }
        std::string colours;
        // Drops repeated letters and sets the order: "GWUG" becomes "WUG".
        for (const char c : std::string("WUBRG"))
            if (identity.find(c) != std::string::npos)
                colours += c;
        out[deckId] = {{"colorIdentity", colours},
                       {"valid", check.problems.empty()},
                       {"missingCopies", missing},
                       {"valueEur", std::round(value * 100.0) / 100.0}};
    }
    return out;
}

} // namespace lumora::store

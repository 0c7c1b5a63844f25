#include "store/deck_rules.h"
#include "store/decks.h"
#include "store/owned_copies_sql.h"

#include <map>

namespace lumora::store {

Json Decks::validate(std::int64_t userId, std::int64_t id) {
    auto deck = m_db.prepare("SELECT format FROM decks WHERE id = ? AND user_id = ?");
    if (!deck.bindAll(id, userId).step())
        return nullptr;
    const std::string format = deck.text(0);
    deck.reset();

    // The cards considered (the maybe board) are not part of the deck.
    auto entries = m_db.prepare(
        "SELECT e.card_id, c.name, c.type_line, c.oracle_text, c.color_identity, c.legalities, "
        "c.any_number, e.board, e.quantity FROM deck_cards e JOIN cards c ON c.id = e.card_id "
        "WHERE e.deck_id = ? AND e.board <> 'maybe' ORDER BY e.id");
    entries.bind(id);
    std::vector<RuleCard> cards;
    std::vector<std::int64_t> cardIds;
    std::map<std::int64_t, std::size_t> indexOf;
    while (entries.step()) {
        const std::int64_t cardId = entries.i64(0);
        auto [at, added] = indexOf.emplace(cardId, cards.size());
        if (added) {
            RuleCard card;
            card.name = entries.text(1);
            card.typeLine = entries.text(2);
            card.oracleText = entries.optText(3).value_or("");
            card.colorIdentity = entries.text(4);
            card.legalities = Json::parse(entries.text(5), nullptr, false);
            if (!card.legalities.is_object())
                card.legalities = Json::object();
            card.anyNumber = entries.i64(6) != 0;
            cards.push_back(std::move(card));
            cardIds.push_back(cardId);
        }
        RuleCard& card = cards[at->second];
        const std::string board = entries.text(7);
        (board == "commander"   ? card.commander
         : board == "sideboard" ? card.sideboard
                                : card.main) += entries.i64(8);
    }
    entries.reset();
    const DeckCheck check = checkDeck(format, cards);

    // What the collection holds of the deck's cards, in one statement.
    std::map<std::int64_t, std::int64_t> owned;
    auto held = m_db.prepare(std::string("SELECT o.card_id, SUM(") + kOwnedCopiesSql +
                             ") FROM owned_printings o WHERE o.user_id = ?1 AND o.card_id IN "
                             "(SELECT card_id FROM deck_cards WHERE deck_id = ?2) GROUP BY "
                             "o.card_id");
    held.bindAll(userId, id);
    while (held.step())
        owned[held.i64(0)] = held.i64(1);
    held.reset();
    Json missing = Json::array();
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (owned[cardIds[i]] < cards[i].main + cards[i].sideboard + cards[i].commander)
            missing.push_back(cards[i].name);
    Json errors = Json::array();
    Json problems = Json::array();
    for (const DeckProblem& problem : check.problems) {
        errors.push_back(problem.message);
        problems.push_back(
            {{"code", problem.code}, {"message", problem.message}, {"cards", problem.cards}});
    }
    return {{"valid", check.problems.empty()},     {"format", format},
            {"illegal_cards", check.illegalCards}, {"missing_from_collection", std::move(missing)},
            {"errors", std::move(errors)},         {"problems", std::move(problems)},
            {"mainCount", check.mainCount},        {"sideboardCount", check.sideboardCount}};
}

} // namespace lumora::store

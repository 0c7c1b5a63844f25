#include "store/collection.h"
#include "store/decks.h"

#include <map>
#include <set>

namespace lumora::store {

namespace {

struct FormatRules {
    std::int64_t minMain = 60;
    std::optional<std::int64_t> exactMain;
    std::int64_t maxCopies = 4;
    std::int64_t maxSideboard = 15;
};

FormatRules rulesFor(const std::string& format) {
    if (format == "commander" || format == "oathbreaker" || format == "paupercommander" ||
        format == "predh")
        return {100, 100, 1, 0};
    if (format == "brawl" || format == "standardbrawl")
        return {60, 60, 1, 0};
    return {};
}

struct CardTotals {
    std::string name;
    std::string typeLine;
    Json legalities;
    bool anyNumber = false;
    std::int64_t copies = 0;
};

bool isBasicLand(const std::string& typeLine) {
    return typeLine.rfind("Basic", 0) == 0 && typeLine.find("Land") != std::string::npos;
}

} // namespace

// The deck answer the client reads (`valid`, `illegal_cards`, `missing_from_collection`), plus
// `errors`: the French sentences saying what breaks the format's rules.
Json Decks::validate(std::int64_t userId, std::int64_t id) {
    auto deck = m_db.prepare("SELECT format FROM decks WHERE id = ? AND user_id = ?");
    if (!deck.bindAll(id, userId).step())
        return nullptr;
    const std::string format = deck.text(0);
    const FormatRules rules = rulesFor(format);

    auto entries = m_db.prepare(
        "SELECT e.card_id, c.name, c.type_line, c.legalities, c.any_number, e.quantity, "
        "e.is_sideboard, e.is_commander FROM deck_cards e JOIN cards c ON c.id = e.card_id "
        "WHERE e.deck_id = ? AND e.board <> 'maybe' ORDER BY e.id");
    entries.bind(id);
    std::map<std::int64_t, CardTotals> cards;
    std::vector<std::int64_t> order;
    std::int64_t main = 0;
    std::int64_t sideboard = 0;
    while (entries.step()) {
        const std::int64_t cardId = entries.i64(0);
        if (!cards.count(cardId)) {
            order.push_back(cardId);
            cards[cardId] = {entries.text(1), entries.text(2), Json::parse(entries.text(3)),
                             entries.i64(4) != 0, 0};
        }
        cards[cardId].copies += entries.i64(5);
        (entries.i64(6) != 0 && entries.i64(7) == 0 ? sideboard : main) += entries.i64(5);
    }

    Json illegal = Json::array();
    Json missing = Json::array();
    Json errors = Json::array();
    Collection collection(m_db);
    for (std::int64_t cardId : order) {
        const CardTotals& card = cards[cardId];
        const std::string status = card.legalities.value(format, "not_legal");
        const bool legal = status == "legal" || status == "restricted";
        const std::int64_t limit = status == "restricted" ? 1 : rules.maxCopies;
        const bool unlimited = card.anyNumber || isBasicLand(card.typeLine);
        if (!legal) {
            illegal.push_back(card.name);
            errors.push_back(card.name + " n'est pas légale en " + format + ".");
        } else if (!unlimited && card.copies > limit) {
            illegal.push_back(card.name);
            errors.push_back(card.name + " : " + std::to_string(card.copies) +
                             " exemplaires, le maximum est " + std::to_string(limit) + ".");
        }
        if (collection.copiesOfCard(userId, cardId) < card.copies)
            missing.push_back(card.name);
    }
    if (rules.exactMain && main != *rules.exactMain)
        errors.push_back("Le deck doit compter exactement " + std::to_string(*rules.exactMain) +
                         " cartes (" + std::to_string(main) + " actuellement).");
    else if (main < rules.minMain)
        errors.push_back("Le deck doit compter au moins " + std::to_string(rules.minMain) +
                         " cartes (" + std::to_string(main) + " actuellement).");
    if (sideboard > rules.maxSideboard)
        errors.push_back("La réserve compte " + std::to_string(sideboard) +
                         " cartes, le maximum est " + std::to_string(rules.maxSideboard) + ".");

    return {{"valid", errors.empty()},
            {"format", format},
            {"illegal_cards", std::move(illegal)},
            {"missing_from_collection", std::move(missing)},
            {"errors", std::move(errors)},
            {"mainCount", main},
            {"sideboardCount", sideboard}};
}

} // namespace lumora::store

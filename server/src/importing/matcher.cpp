#include "importing/matcher.h"

#include "util/text.h"

namespace lumora::importing {

std::optional<std::int64_t> Matcher::printingOf(std::int64_t cardId, const CardLine& line,
                                                bool exact) {
    auto stmt =
        m_db.prepare("SELECT id FROM printings WHERE card_id = ?1 AND (CAST(?2 AS TEXT) IS NULL OR "
                     "set_code = ?2) "
                     "AND (CAST(?3 AS TEXT) IS NULL OR lower(collector_number) = lower(?3)) "
                     "ORDER BY released_at DESC, id ASC LIMIT 1");
    stmt.bindAll(cardId, line.setCode, exact ? line.collectorNumber : std::optional<std::string>());
    if (!stmt.step())
        return std::nullopt;
    return stmt.i64(0);
}

std::variant<Match, std::string> Matcher::match(const CardLine& line) {
    // An export's card database id names the printing exactly, whatever the name looks like.
    if (line.cardDbId) {
        auto printing = m_db.prepare("SELECT card_id, id FROM printings WHERE scryfall_id = ?");
        if (printing.bind(*line.cardDbId).step())
            return Match{printing.i64(0), printing.i64(1)};
    }
    auto names = m_db.prepare("SELECT card_id FROM card_names WHERE name_key = ? ORDER BY card_id");
    names.bind(text::nameKey(line.name));
    std::vector<std::int64_t> candidates;
    while (names.step())
        candidates.push_back(names.i64(0));
    if (candidates.empty())
        return "Carte inconnue : " + line.name;

    // The collector number narrows within the set; a number we do not know (a promo suffix,
    // a variant) still lands on the right set.
    for (bool exact : {true, false})
        for (std::int64_t cardId : candidates)
            if (const auto printing = printingOf(cardId, line, exact))
                return Match{cardId, *printing};
    return "Édition introuvable pour cette carte : " + line.setCode.value_or("?");
}

} // namespace lumora::importing

#include "importing/matcher.h"

#include "util/text.h"

namespace lumora::importing {

namespace {

// `Name (Showcase)`, `Name [Extended Art]`: a decoration some exports add after the name. Taken
// off only when the name as written is no card (a few real names end in parentheses).
std::optional<std::string> undecorated(const std::string& name) {
    std::string out = text::trim(name);
    bool changed = false;
    while (!out.empty() && (out.back() == ')' || out.back() == ']')) {
        const char open = out.back() == ')' ? '(' : '[';
        const auto at = out.rfind(open);
        if (at == std::string::npos || at == 0)
            break;
        out = text::trim(out.substr(0, at));
        changed = true;
    }
    return changed && !out.empty() ? std::optional(out) : std::nullopt;
}

} // namespace

std::optional<Match> Matcher::byIds(const PrintingIds& ids) {
    const auto first = [&](const char* sql, const auto& value) -> std::optional<Match> {
        auto stmt = m_db.prepare(sql);
        if (stmt.bind(value).step())
            return Match{stmt.i64(0), stmt.i64(1), false, true};
        return std::nullopt;
    };
    if (ids.cardDb)
        if (auto found =
                first("SELECT card_id, id FROM printings WHERE scryfall_id = ?", *ids.cardDb))
            return found;
    if (ids.multiverse)
        if (auto found =
                first("SELECT p.card_id, p.id FROM printing_multiverse_ids m JOIN printings "
                      "p ON p.id = m.printing_id WHERE m.multiverse_id = ? "
                      "ORDER BY p.id LIMIT 1",
                      *ids.multiverse))
            return found;
    const std::pair<const char*, std::optional<std::int64_t>> columns[] = {
        {"SELECT card_id, id FROM printings WHERE mtgo_id = ? ORDER BY id LIMIT 1", ids.mtgo},
        {"SELECT card_id, id FROM printings WHERE cardmarket_id = ? ORDER BY id LIMIT 1",
         ids.cardmarket},
        {"SELECT card_id, id FROM printings WHERE tcgplayer_id = ? ORDER BY id LIMIT 1",
         ids.tcgplayer},
        {"SELECT card_id, id FROM printings WHERE arena_id = ? ORDER BY id LIMIT 1", ids.arena},
    };
    for (const auto& [sql, value] : columns)
        if (value)
            if (auto found = first(sql, *value))
                return found;
    return std::nullopt;
}

std::optional<std::string> Matcher::knownSetCode(const std::string& code) {
    const std::string key = text::lower(code);
    if (const auto it = m_setCodes.find(key); it != m_setCodes.end())
        return it->second;
    auto stmt = m_db.prepare("SELECT set_code FROM printings WHERE set_code = ? LIMIT 1");
    std::optional<std::string> found;
    if (stmt.bind(key).step())
        found = stmt.text(0);
    m_setCodes.emplace(key, found);
    return found;
}

std::optional<std::string> Matcher::setCodeOfName(const std::string& name) {
    const std::string key = text::nameKey(name);
    if (const auto it = m_setNames.find(key); it != m_setNames.end())
        return it->second;
    auto stmt = m_db.prepare("SELECT set_code FROM printings WHERE lower(set_name) = lower(?) "
                             "ORDER BY released_at DESC LIMIT 1");
    std::optional<std::string> found;
    if (stmt.bind(text::trim(name)).step())
        found = stmt.text(0);
    m_setNames.emplace(key, found);
    return found;
}

std::variant<std::monostate, std::string, std::string> Matcher::setOf(const CardLine& line) {
    using Result = std::variant<std::monostate, std::string, std::string>;
    if (!line.namesASet())
        return Result(std::in_place_index<0>);
    if (line.setCode)
        if (auto code = knownSetCode(*line.setCode))
            return Result(std::in_place_index<1>, *code);
    if (line.setName)
        if (auto code = setCodeOfName(*line.setName))
            return Result(std::in_place_index<1>, *code);
    if (line.setCodeOrName) {
        if (auto code = knownSetCode(*line.setCodeOrName))
            return Result(std::in_place_index<1>, *code);
        if (auto code = setCodeOfName(*line.setCodeOrName))
            return Result(std::in_place_index<1>, *code);
    }
    const std::string given = line.setCode   ? text::upper(*line.setCode)
                              : line.setName ? *line.setName
                                             : *line.setCodeOrName;
    return Result(std::in_place_index<2>, "Édition inconnue : " + given);
}

const std::vector<std::int64_t>& Matcher::cardsNamed(const std::string& name) {
    std::string key = text::nameKey(name);
    if (const auto it = m_cardsByName.find(key); it != m_cardsByName.end())
        return it->second;
    auto names = m_db.prepare("SELECT card_id FROM card_names WHERE name_key = ? ORDER BY card_id");
    names.bind(key);
    std::vector<std::int64_t> cards;
    while (names.step())
        cards.push_back(names.i64(0));
    // A long list names many cards once; the cache stays within a few thousand names.
    if (m_cardsByName.size() > 20000)
        m_cardsByName.clear();
    return m_cardsByName.emplace(std::move(key), std::move(cards)).first->second;
}

std::optional<std::int64_t> Matcher::printingOf(std::int64_t cardId,
                                                const std::optional<std::string>& set,
                                                const std::optional<std::string>& number) {
    // Without a set, the newest paper printing: digital ones come after every paper one.
    auto stmt =
        m_db.prepare("SELECT id FROM printings WHERE card_id = ?1 AND (CAST(?2 AS TEXT) IS NULL OR "
                     "set_code = ?2) "
                     "AND (CAST(?3 AS TEXT) IS NULL OR lower(collector_number) = lower(?3)) "
                     "ORDER BY digital ASC, released_at DESC, id ASC LIMIT 1");
    stmt.bindAll(cardId, set, number);
    if (!stmt.step())
        return std::nullopt;
    return stmt.i64(0);
}

std::vector<std::int64_t>
Matcher::printingsOf(std::int64_t cardId, const std::optional<std::string>& set, std::size_t most) {
    auto stmt =
        m_db.prepare("SELECT id FROM printings WHERE card_id = ?1 AND (CAST(?2 AS TEXT) IS NULL OR "
                     "set_code = ?2) ORDER BY digital ASC, released_at DESC, id ASC LIMIT ?3");
    stmt.bindAll(cardId, set, static_cast<std::int64_t>(most));
    std::vector<std::int64_t> ids;
    while (stmt.step())
        ids.push_back(stmt.i64(0));
    return ids;
}

std::optional<std::string> Matcher::setCodeOf(const CardLine& line) {
    const auto set = setOf(line);
    return set.index() == 1 ? std::optional(std::get<1>(set)) : std::nullopt;
}

std::variant<Match, std::string> Matcher::match(const CardLine& line, bool setsRequired) {
    if (line.ids.any())
        if (const auto found = byIds(line.ids))
            return *found;
    const auto set = setOf(line);
    if (set.index() == 2)
        return std::get<2>(set);
    const std::optional<std::string> setCode =
        set.index() == 1 ? std::optional(std::get<1>(set)) : std::nullopt;
    if (!setCode && setsRequired)
        return "Édition manquante : " + (line.name.empty() ? line.raw : line.name);

    std::vector<std::int64_t> candidates = cardsNamed(line.name);
    if (candidates.empty())
        if (const auto plain = undecorated(line.name))
            candidates = cardsNamed(*plain);
    if (candidates.empty())
        return "Carte inconnue : " + (line.name.empty() ? line.raw : line.name);

    // The collector number narrows within the set; a number the catalogue does not know (a
    // promo suffix, a variant) still lands in the right set.
    if (setCode) {
        for (const bool exact : {true, false}) {
            if (exact && !line.collectorNumber)
                continue;
            for (const std::int64_t cardId : candidates)
                if (const auto printing =
                        printingOf(cardId, setCode, exact ? line.collectorNumber : std::nullopt))
                    return Match{cardId, *printing, false, exact};
        }
        return "Carte absente de l'édition " + text::upper(*setCode) + " : " + line.name;
    }
    for (const std::int64_t cardId : candidates)
        if (const auto printing = printingOf(cardId, std::nullopt, std::nullopt))
            return Match{cardId, *printing, true, false};
    return "Carte inconnue : " + line.name;
}

} // namespace lumora::importing

/*
 * Resolves a parsed list line to a card and one of its printings, or to a French message saying
 * why it cannot. match() tries the line's ids, then settles its set, then finds cards by name and
 * picks a printing among them. readAhead() fills the same maps the single lookups consult first,
 * so both ways run through one matching path and differ only in the number of statements. In those
 * maps an entry with an empty value means the catalogue was asked and had nothing, while a missing
 * entry means it was not asked yet.
 */
#include "importing/matcher.h"

#include "db/many_rows.h"
#include "util/text.h"

namespace lumora::importing {

namespace {

// `Name (Showcase)`, `Name [Extended Art]`: a decoration some exports add after the name. Taken
// off only when the name as written is no card (a few real names end in parentheses).
std::optional<std::string> undecorated(const std::string& name) {
    // Decorations come off from the end, one per round: `Name (Showcase) [Foil]` becomes `Name
    // (Showcase)`, then `Name`. An opening mark at the very start ends the loop, since nothing
    // would be left as a name.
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

namespace {

// Each kind of id: the statement for one value, and the start of the one for a list of them
// (the value, the card and the printing of each row).
struct IdColumn {
    const char* one;
    const char* many;
};
// Indexed by IdKind, so the rows must stay in the order of that enum. The `many` texts stop at IN
// because selectIn() supplies the list of values, and their column order (value, card, printing)
// is what readIdsAhead() reads.
constexpr IdColumn kIdColumns[] = {
    {"SELECT card_id, id FROM printings WHERE scryfall_id = ? ORDER BY id LIMIT 1",
     "SELECT scryfall_id, card_id, id FROM printings WHERE scryfall_id IN "},
    {"SELECT p.card_id, p.id FROM printing_multiverse_ids m JOIN printings p ON p.id = "
     "m.printing_id WHERE m.multiverse_id = ? ORDER BY p.id LIMIT 1",
     "SELECT m.multiverse_id, p.card_id, p.id FROM printing_multiverse_ids m JOIN printings p "
     "ON p.id = m.printing_id WHERE m.multiverse_id IN "},
    {"SELECT card_id, id FROM printings WHERE mtgo_id = ? ORDER BY id LIMIT 1",
     "SELECT mtgo_id, card_id, id FROM printings WHERE mtgo_id IN "},
    {"SELECT card_id, id FROM printings WHERE cardmarket_id = ? ORDER BY id LIMIT 1",
     "SELECT cardmarket_id, card_id, id FROM printings WHERE cardmarket_id IN "},
    {"SELECT card_id, id FROM printings WHERE tcgplayer_id = ? ORDER BY id LIMIT 1",
     "SELECT tcgplayer_id, card_id, id FROM printings WHERE tcgplayer_id IN "},
    {"SELECT card_id, id FROM printings WHERE arena_id = ? ORDER BY id LIMIT 1",
     "SELECT arena_id, card_id, id FROM printings WHERE arena_id IN "},
};

// The numbers are those of IdKind from Multiverse on. CardDb is a string id and must not be
// passed: it would fall to the default and answer with the arena id.
const std::optional<std::int64_t>& numberId(const PrintingIds& ids, int kind) {
    switch (kind) {
    case 1:
        return ids.multiverse;
    case 2:
        return ids.mtgo;
    case 3:
        return ids.cardmarket;
    case 4:
        return ids.tcgplayer;
    default:
        return ids.arena;
    }
}

// The lowest printing id of each value, as the statement for one value answers.
template <class Key>
void keepLowest(std::unordered_map<Key, std::optional<std::pair<std::int64_t, std::int64_t>>>& map,
                const Key& key, std::int64_t cardId, std::int64_t printingId) {
    // The statements for lists have no ORDER BY, so rows of one value may come in any order:
    // printings 12 then 7 leave 7, and 7 then 12 leave 7 as well. This keeps a line's match the
    // same whether or not it was read ahead.
    auto& found = map[key];
    if (!found || printingId < found->second)
        found = std::pair(cardId, printingId);
}

} // namespace

namespace {

// What was read ahead of the value, else the statement for one value.
template <class Known, class Value>
std::optional<std::pair<std::int64_t, std::int64_t>> lookUp(db::Connection& db, const Known& known,
                                                            const char* sql, const Value& value) {
    // An entry that holds nothing is an answer too: the id was read ahead and is unknown, so no
    // statement is run for it. A value looked up below is not added to the map.
    if (const auto it = known.find(value); it != known.end())
        return it->second;
    auto stmt = db.prepare(sql);
    if (stmt.bind(value).step())
        return std::pair(stmt.i64(0), stmt.i64(1));
    return std::nullopt;
}

} // namespace

Matcher::Found Matcher::byId(IdKind kind, const std::string& value) {
    return lookUp(m_db, m_byCardDbId, kIdColumns[kind].one, value);
}

Matcher::Found Matcher::byId(IdKind kind, std::int64_t value) {
    return lookUp(m_db, m_byNumberId[kind], kIdColumns[kind].one, value);
}

// The first id the catalogue knows wins, in the order of IdKind with the card database first. An
// unknown id does not fail the line; the next kind is tried. A match by id counts as exact.
std::optional<Match> Matcher::byIds(const PrintingIds& ids) {
    const auto match = [](const Found& found) {
        return found ? std::optional(Match{found->first, found->second, false, true})
                     : std::nullopt;
    };
    if (ids.cardDb)
        if (const Found found = byId(CardDb, *ids.cardDb))
            return match(found);
    for (int kind = Multiverse; kind < IdKinds; ++kind)
        if (const auto& value = numberId(ids, kind))
            if (const Found found = byId(static_cast<IdKind>(kind), *value))
                return match(found);
    return std::nullopt;
}

void Matcher::readIdsAhead(const std::vector<const CardLine*>& lines) {
    std::vector<std::string> cardDbIds;
    // try_emplace() leaves an empty entry for each new id and tells whether it was new. Repeated
    // ids are thus asked for once, and ids that return no row stay recorded as unknown.
    for (const CardLine* line : lines)
        if (line->ids.cardDb && m_byCardDbId.try_emplace(*line->ids.cardDb).second)
            cardDbIds.push_back(*line->ids.cardDb);
    db::selectIn(m_db, kIdColumns[CardDb].many, "", cardDbIds, [&](const db::Statement& row) {
        keepLowest(m_byCardDbId, row.text(0), row.i64(1), row.i64(2));
    });
    for (int kind = Multiverse; kind < IdKinds; ++kind) {
        auto& known = m_byNumberId[kind];
        std::vector<std::int64_t> values;
        for (const CardLine* line : lines)
            if (const auto& value = numberId(line->ids, kind);
                value && known.try_emplace(*value).second)
                values.push_back(*value);
        db::selectIn(m_db, kIdColumns[kind].many, "", values, [&](const db::Statement& row) {
            keepLowest(known, row.i64(0), row.i64(1), row.i64(2));
        });
    }
}

// Takes keys already passed through text::nameKey(), repeats allowed. Each new key gets an empty
// list before the query, so a name without a card is remembered as such, and keys already present
// are left alone, which keeps a second call from adding their cards twice.
void Matcher::readNamesAhead(std::vector<std::string> keys) {
    std::vector<std::string> wanted;
    for (std::string& key : keys)
        if (m_cardsByName.try_emplace(key).second)
            wanted.push_back(std::move(key));
    db::selectIn(m_db, "SELECT name_key, card_id FROM card_names WHERE name_key IN ",
                 " ORDER BY name_key, card_id", wanted, [&](const db::Statement& row) {
                     m_cardsByName[row.text(0)].push_back(row.i64(1));
                 });
}

// The order matters: ids first, so that byIds() below answers from memory; then names as written;
// then the undecorated names of those that found no card; and last the printings of the cards
// found.
void Matcher::readAhead(const std::vector<const CardLine*>& lines) {
    readIdsAhead(lines);
    // The lines their ids do not match are matched by name.
    std::vector<const CardLine*> byName;
    for (const CardLine* line : lines)
        if (!line->ids.any() || !byIds(line->ids))
            byName.push_back(line);
    std::vector<std::string> keys;
    for (const CardLine* line : byName)
        keys.push_back(text::nameKey(line->name));
    readNamesAhead(std::move(keys));
    keys.clear();
    // The same fallback as in match(), so that the second name is in memory as well when match()
    // asks for it.
    for (const CardLine* line : byName)
        if (m_cardsByName[text::nameKey(line->name)].empty())
            if (const auto plain = undecorated(line->name))
                keys.push_back(text::nameKey(*plain));
    readNamesAhead(std::move(keys));

    std::vector<std::int64_t> cards;
    // Goes through every cached name, not just those of these lines; cards whose printings are
    // already held are passed over. As each card is listed once, its rows are not added twice and
    // keep the order of the query.
    for (const auto& [key, named] : m_cardsByName)
        for (const std::int64_t cardId : named)
            if (m_printings.try_emplace(cardId).second)
                cards.push_back(cardId);
    // Within each card, in the order printingOf() prefers them.
    db::selectIn(m_db,
                 "SELECT card_id, id, set_code, collector_number FROM printings WHERE "
                 "card_id IN ",
                 " ORDER BY card_id, digital ASC, released_at DESC, id ASC", cards,
                 [&](const db::Statement& row) {
                     m_printings[row.i64(0)].push_back({row.i64(1), row.text(2), row.optText(3)});
                 });
}

// Matching still works afterwards, through single statements. The names cached by cardsNamed() go
// as well, since they share a map with those read ahead; the set codes and set names stay.
void Matcher::dropReadAhead() {
    m_cardsByName = {};
    m_byCardDbId = {};
    m_byNumberId = {};
    m_printings = {};
}

// Null means the card was not read ahead and the caller must query; an empty list means it has no
// printings. The pointer leads into m_printings, so it must not be kept past dropReadAhead().
const std::vector<Matcher::Printing>* Matcher::printingsReadAhead(std::int64_t cardId) const {
    const auto it = m_printings.find(cardId);
    return it == m_printings.end() ? nullptr : &it->second;
}

std::optional<std::string> Matcher::knownSetCode(const std::string& code) {
    // Lowercased for both the cache and the query, so `ABC` and `abc` share one entry.
    const std::string key = text::lower(code);
    if (const auto it = m_setCodes.find(key); it != m_setCodes.end())
        return it->second;
    auto stmt = m_db.prepare("SELECT set_code FROM printings WHERE set_code = ? LIMIT 1");
    std::optional<std::string> found;
    if (stmt.bind(key).step())
        found = stmt.text(0);
    // A miss is stored too, so a set unknown to the catalogue costs one statement however many
    // lines name it.
    m_setCodes.emplace(key, found);
    return found;
}

std::optional<std::string> Matcher::setCodeOfName(const std::string& name) {
    const std::string key = text::nameKey(name);
    if (const auto it = m_setNames.find(key); it != m_setNames.end())
        return it->second;
    // When several set codes share a name, the one with the latest release is taken.
    auto stmt = m_db.prepare("SELECT set_code FROM printings WHERE lower(set_name) = lower(?) "
                             "ORDER BY released_at DESC LIMIT 1");
    std::optional<std::string> found;
    if (stmt.bind(text::trim(name)).step())
        found = stmt.text(0);
    m_setNames.emplace(key, found);
    return found;
}

// Index 0 is no set, 1 the catalogue's code, 2 the reason. Two alternatives are both strings, so
// results must be built and read by index, never by type. The code is tried before the name, and a
// field that may be either is tried as a code first.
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
    // Reached when the line names a set but no lookup knew it. The last choice is dereferenced
    // without a test, so it relies on namesASet() being true only when one of the three fields is
    // filled.
    const std::string given = line.setCode   ? text::upper(*line.setCode)
                              : line.setName ? *line.setName
                                             : *line.setCodeOrName;
    return Result(std::in_place_index<2>, "Édition inconnue : " + given);
}

// The reference points into the cache, and a later call may clear that cache; a caller that calls
// again must copy the list first, as match() does. Clearing also drops names read ahead, which are
// then simply queried again.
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
    if (const auto* printings = printingsReadAhead(cardId)) {
        // The number is compared without regard to case, so `12A` finds `12a`. A printing without
        // a number never matches when one is wanted.
        const std::optional<std::string> wanted =
            number ? std::optional(text::lower(*number)) : std::nullopt;
        for (const Printing& printing : *printings)
            if ((!set || printing.setCode == *set) &&
                (!wanted ||
                 (printing.collectorNumber && text::lower(*printing.collectorNumber) == *wanted)))
                return printing.id;
        return std::nullopt;
    }
    auto stmt =
        m_db.prepare("SELECT id FROM printings WHERE card_id = ?1 AND (CAST(?2 AS TEXT) IS NULL OR "
                     "set_code = ?2) "
                     "AND (CAST(?3 AS TEXT) IS NULL OR lower(collector_number) = lower(?3)) "
                     "ORDER BY digital ASC, released_at DESC, id ASC LIMIT 1");
    // An empty set or number is bound as NULL, which switches its condition off. The ORDER BY must
    // stay the same as in readAhead(), or a line could get another printing depending on whether
    // it was read ahead.
    stmt.bindAll(cardId, set, number);
    if (!stmt.step())
        return std::nullopt;
    return stmt.i64(0);
}

// Gives at most `most` ids in the order printingOf() prefers, so with the same set and no number,
// the first one is the printing that method would choose.
std::vector<std::int64_t>
Matcher::printingsOf(std::int64_t cardId, const std::optional<std::string>& set, std::size_t most) {
    if (const auto* printings = printingsReadAhead(cardId)) {
        std::vector<std::int64_t> ids;
        for (const Printing& printing : *printings)
            if ((!set || printing.setCode == *set) && ids.size() < most)
                ids.push_back(printing.id);
        return ids;
    }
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
    // A line without a set and a line with an unknown one both give nothing here; only match()
    // passes the reason on.
    return set.index() == 1 ? std::optional(std::get<1>(set)) : std::nullopt;
}

std::variant<Match, std::string> Matcher::match(const CardLine& line, bool setsRequired) {
    if (line.ids.any())
        if (const auto found = byIds(line.ids))
            return *found;
    // An unknown set ends the match here, even if the name is a known card, rather than falling
    // back to the newest printing.
    const auto set = setOf(line);
    if (set.index() == 2)
        return std::get<2>(set);
    const std::optional<std::string> setCode =
        set.index() == 1 ? std::optional(std::get<1>(set)) : std::nullopt;
    if (!setCode && setsRequired)
        return "Édition manquante : " + (line.name.empty() ? line.raw : line.name);

    // A copy, because the second cardsNamed() call may clear the cache the first list lives in.
    std::vector<std::int64_t> candidates = cardsNamed(line.name);
    if (candidates.empty())
        if (const auto plain = undecorated(line.name))
            candidates = cardsNamed(*plain);
    if (candidates.empty())
        return "Carte inconnue : " + (line.name.empty() ? line.raw : line.name);

    // The collector number narrows within the set; a number the catalogue does not know (a
    // promo suffix, a variant) still lands in the right set.
    if (setCode) {
        // Every candidate is tried with the number before any is tried without it. If cards 3 and
        // 9 share the name and only 9 has that number in the set, 9 wins although 3 comes first.
        // Without a number on the line the exact round is skipped, so the match is not marked
        // exact.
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
    // Candidates come in order of card id, and the first that has a printing at all is taken.
    for (const std::int64_t cardId : candidates)
        if (const auto printing = printingOf(cardId, std::nullopt, std::nullopt))
            return Match{cardId, *printing, true, false};
    // The name is known, but none of its cards has a printing to point to.
    return "Carte inconnue : " + line.name;
}

} // namespace lumora::importing

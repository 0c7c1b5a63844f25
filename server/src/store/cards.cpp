/*
 * Turns card queries and card ids into full card records for one user, and those records into
 * JSON. A list request first asks the in-memory index for matching ids and falls back to SQL when
 * there is no index or it declines the query. Either way the ids go through records(), which reads
 * cards, printings, allocations and lots in turn and joins them in memory by position. The JSON
 * shape is written once as text, and the Json-returning calls parse that text back. Collection
 * statistics follow the same index-or-SQL split, then add purchase figures, which always come from
 * SQL.
 */
#include "store/cards.h"

#include "store/card_filter_sql.h"
#include "store/json_text.h"
#include "store/lots.h"
#include "store/owned_copies_sql.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace lumora::store {

namespace {

// Writes the ids as a JSON array, so {3, 5} becomes "[3,5]" and an empty list "[]". It is bound as
// one parameter and unpacked by json_each, which keeps the SQL text the same for any number of
// ids.
std::string idArray(const std::vector<std::int64_t>& ids) {
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += ',';
        out += std::to_string(ids[i]);
    }
    out += ']';
    return out;
}

// The rank is the position in conditionScale(). A condition that is not on the scale gets the
// scale's size, so it sorts after every known one.
std::size_t conditionRank(const std::string& condition) {
    const auto& scale = conditionScale();
    return std::size_t(std::find(scale.begin(), scale.end(), condition) - scale.begin());
}

// Rounds to cents with halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

// The test is on the optional, not on what it holds: an index answer with no cards is final, and
// only nullopt goes on to SQL. The page's ids keep their order because records() returns cards in
// the order of the ids it is given.
CardPage Cards::find(std::int64_t userId, const CardQuery& query) {
    if (m_index)
        if (auto page = m_index->find(m_db, userId, query))
            return CardPage{records(userId, page->ids), page->total};
    return findWithSql(userId, query);
}

// As in find(), a count of 0 from the index is a valid answer and does not trigger the SQL count.
std::int64_t Cards::count(std::int64_t userId, const CardQuery& query) {
    if (m_index)
        if (const auto total = m_index->count(m_db, userId, query))
            return *total;
    return countWithSql(userId, query);
}

CardPage Cards::findWithSql(std::int64_t userId, const CardQuery& query) {
    const CardFilterSql filter = CardFilterSql::build(userId, query);
    // Pages are numbered from 1, so page 3 of 20 starts at row 40. The cast comes before the
    // multiplication so that a large page number is multiplied in 64 bits.
    const std::int64_t offset = static_cast<std::int64_t>(query.page - 1) * query.perPage;
    std::vector<std::int64_t> ids;
    // Without a filter the database can stop after LIMIT rows, so the page and the total are
    // cheaper as two statements.
    if (filter.where.empty()) {
        auto select =
            m_db.prepare("SELECT c.id FROM cards c" + cardOrderBy(query) + " LIMIT ? OFFSET ?");
        select.bindAll(static_cast<std::int64_t>(query.perPage), offset);
        while (select.step())
            ids.push_back(select.i64(0));
        return CardPage{records(userId, ids), countWithSql(userId, query)};
    }
    // A filtered list is sorted in full anyway, so walking the sorted rows once gives both the
    // page and the total; a second COUNT would scan the catalogue again.
    // Left to itself the planner walks the name index for a name sort and reads every wide
    // card row to test the filter; the narrow covering index is far cheaper to scan and sort.
    auto select = m_db.prepare("SELECT c.id FROM cards c INDEXED BY cards_filter" + filter.where +
                               cardOrderBy(query));
    // The filter's values are the only parameters of this statement: the page is not cut by LIMIT
    // here but by the row counter below.
    filter.bindTo(select);
    std::int64_t total = 0;
    while (select.step()) {
        // Before it is incremented, total is the zero-based number of the current row. With offset
        // 40 and 20 per page, rows 40 to 59 are kept, and the loop still runs to the end because
        // the total needs every row.
        if (total >= offset && total < offset + query.perPage)
            ids.push_back(select.i64(0));
        ++total;
    }
    return CardPage{records(userId, ids), total};
}

// INDEXED BY is added only when there is a WHERE clause. SQLite rejects the statement if it cannot
// use the named index, so cards_filter has to exist and suit the filters built here.
std::int64_t Cards::countWithSql(std::int64_t userId, const CardQuery& query) {
    const CardFilterSql filter = CardFilterSql::build(userId, query);
    auto stmt =
        m_db.prepare(std::string("SELECT COUNT(*) FROM cards c") +
                     (filter.where.empty() ? "" : " INDEXED BY cards_filter") + filter.where);
    filter.bindTo(stmt);
    stmt.step();
    return stmt.i64(0);
}

Json Cards::byIds(std::int64_t userId, const std::vector<std::int64_t>& ids) {
    Json cards = Json::array();
    for (const CardRecord& card : records(userId, ids))
        cards.push_back(toJson(card));
    return cards;
}

// For callers that look cards up by id rather than list them. Ids with no card are absent from the
// map, and a repeated id has one entry.
std::unordered_map<std::int64_t, Json> Cards::byIdMap(std::int64_t userId,
                                                      const std::vector<std::int64_t>& ids) {
    std::unordered_map<std::int64_t, Json> byId;
    for (const CardRecord& card : records(userId, ids))
        byId.emplace(card.id, toJson(card));
    return byId;
}

// Builds the records in passes: cards first, then their printings, then allocations and lots added
// to those printings. The passes depend on this order, since each finds its target through the
// position maps filled by an earlier one. Ids that match no card are left out of the result, so it
// can be shorter than the input.
std::vector<CardRecord> Cards::records(std::int64_t userId, const std::vector<std::int64_t>& ids) {
    std::vector<CardRecord> cards;
    if (ids.empty())
        return cards;
    const std::string idJson = idArray(ids);

    std::unordered_map<std::int64_t, std::size_t> at; // card id -> position in `cards`
    auto select = m_db.prepare(
        "SELECT id, name, mana_cost, cmc, colors, color_identity, type_line, oracle_text, power, "
        "toughness FROM cards WHERE id IN (SELECT value FROM json_each(?))");
    select.bind(idJson);
    while (select.step()) {
        // The size is taken before the push, so it is the position the new card is about to get.
        at.emplace(select.i64(0), cards.size());
        cards.push_back({select.i64(0),
                         select.text(1),
                         select.optText(2),
                         select.f64(3),
                         select.text(4),
                         select.text(5),
                         select.text(6),
                         select.optText(7),
                         select.optText(8),
                         select.optText(9),
                         false,
                         {}});
    }

    // Printing id -> position of its card in `cards` and position within that card's printings.
    // Positions stay valid while the vectors grow, where pointers or references could be left
    // dangling.
    std::unordered_map<std::int64_t, std::pair<std::size_t, std::size_t>> printingAt;
    auto prints = m_db.prepare(
        "SELECT p.id, p.card_id, p.scryfall_id, p.set_code, p.set_name, p.rarity, "
        "p.collector_number, p.price_eur, p.price_eur_foil, o.unassigned "
        "FROM printings p LEFT JOIN owned_printings o ON o.printing_id = p.id AND o.user_id = ? "
        "WHERE p.card_id IN (SELECT value FROM json_each(?)) "
        "ORDER BY p.released_at DESC, p.id ASC");
    prints.bindAll(userId, idJson);
    while (prints.step()) {
        const auto card = at.find(prints.i64(1));
        if (card == at.end())
            continue;
        // Column 9 comes from the LEFT JOIN and is NULL when the user has no owned_printings row,
        // so not being NULL is what marks a printing as owned. The zero and empty fields are
        // filled in below and by the later passes.
        PrintingRecord printing{prints.i64(0),
                                prints.text(2),
                                prints.text(3),
                                prints.text(4),
                                prints.text(5),
                                prints.optText(6),
                                prints.optF64(7),
                                prints.optF64(8),
                                !prints.isNull(9),
                                0,
                                {},
                                0,
                                {}};
        // Copies outside any sub-collection become an allocation without id or name. It is added
        // before the named ones, so it leads the list. A printing can be owned with 0 unassigned
        // copies, and then gets no such entry.
        if (printing.owned && prints.i64(9) > 0)
            printing.allocations.push_back({std::nullopt, std::nullopt, prints.i64(9)});
        // Starts with the unassigned copies only; the allocations pass adds the rest. With 2
        // unassigned and 3 in a sub-collection, quantity goes from 2 to 5.
        printing.quantity = printing.owned ? prints.i64(9) : 0;
        CardRecord& owner = cards[card->second];
        // A card counts as owned as soon as one of its printings is.
        owner.owned = owner.owned || printing.owned;
        // Must come before the push and the move: the size is then the printing's future position,
        // and its id is still in place.
        printingAt.emplace(printing.id, std::pair(card->second, owner.printings.size()));
        owner.printings.push_back(std::move(printing));
    }

    // Only the allocations of these cards' printings: the walk starts from the listed cards and
    // reaches the user's allocations through their (user, printing) index.
    auto allocs =
        m_db.prepare("SELECT a.printing_id, a.sub_collection_id, s.name, a.quantity "
                     "FROM json_each(?) j CROSS JOIN printings p CROSS JOIN allocations a "
                     "CROSS JOIN sub_collections s "
                     "WHERE p.card_id = j.value AND a.user_id = ? AND a.printing_id = p.id "
                     "AND s.id = a.sub_collection_id ORDER BY s.name COLLATE NOCASE, s.id");
    // Placeholders are filled in the order they appear in the SQL: the id list comes first here,
    // whereas the printings query takes the user first. CROSS JOIN makes SQLite keep the tables in
    // the written order, which the walk described above relies on.
    allocs.bindAll(idJson, userId);
    while (allocs.step()) {
        const auto it = printingAt.find(allocs.i64(0));
        if (it == printingAt.end())
            continue;
        PrintingRecord& printing = cards[it->second.first].printings[it->second.second];
        printing.quantity += allocs.i64(3);
        printing.allocations.push_back({allocs.i64(1), allocs.text(2), allocs.i64(3)});
    }

    // The finishes and conditions of the owned copies, from the same index.
    auto lots =
        m_db.prepare("SELECT l.printing_id, l.finish, l.condition, SUM(l.quantity) "
                     "FROM json_each(?) j CROSS JOIN printings p CROSS JOIN collection_lots l "
                     "WHERE p.card_id = j.value AND l.user_id = ? AND l.printing_id = p.id "
                     "GROUP BY l.printing_id, l.finish, l.condition");
    lots.bindAll(idJson, userId);
    while (lots.step()) {
        const auto it = printingAt.find(lots.i64(0));
        if (it == printingAt.end())
            continue;
        PrintingRecord& printing = cards[it->second.first].printings[it->second.second];
        // Every finish other than "nonfoil" counts as foil. These copies are already part of
        // quantity, so foilQuantity is a share of it and not an addition to it.
        if (lots.text(1) != "nonfoil")
            printing.foilQuantity += lots.i64(3);
        // A lot without a condition adds nothing to the list. The same condition can arrive once
        // per finish, because rows are grouped by finish too, hence the search before adding.
        if (const auto condition = lots.optText(2);
            condition && std::find(printing.conditions.begin(), printing.conditions.end(),
                                   *condition) == printing.conditions.end())
            printing.conditions.push_back(*condition);
    }
    for (CardRecord& card : cards)
        for (PrintingRecord& printing : card.printings)
            std::sort(printing.conditions.begin(), printing.conditions.end(),
                      [](const std::string& a, const std::string& b) {
                          // Orders by the condition scale instead of alphabetically.
                          return conditionRank(a) < conditionRank(b);
                      });

    // In the order asked for; an id asked for twice gets its card twice.
    std::vector<CardRecord> ordered;
    ordered.reserve(ids.size());
    // Counts how often each card is asked for, so that it is copied for all uses but the last and
    // moved for the last. For ids {7, 7} the count is 2: the first use lowers it to 1 and copies,
    // the second lowers it to 0 and moves. Moving earlier would leave an emptied card for the
    // later use.
    std::vector<std::size_t> uses(cards.size());
    for (std::int64_t id : ids)
        if (const auto it = at.find(id); it != at.end())
            ++uses[it->second];
    for (std::int64_t id : ids)
        if (const auto it = at.find(id); it != at.end())
            ordered.push_back(--uses[it->second] ? cards[it->second]
                                                 : std::move(cards[it->second]));
    return ordered;
}

// The slash is added here, so m_publicUrl is expected without one at its end.
std::string Cards::imageUri(std::int64_t printingId) const {
    return m_publicUrl + "/images/" + std::to_string(printingId) + ".svg";
}

Json Cards::toJson(const CardRecord& card) const {
    // The card's shape is written in one place, appendJson.
    std::string text;
    appendJson(text, card);
    return Json::parse(text);
}

// Appends to `out` without clearing it, so a caller can write several cards into one buffer. Only
// a member that directly follows an opening brace passes true as the last argument.
void Cards::appendJson(std::string& out, const CardRecord& card) const {
    using json_text::appendKey;
    using json_text::appendMember;
    using json_text::appendValue;
    out += '{';
    appendMember(out, "id", card.id, true);
    appendMember(out, "name", card.name);
    appendMember(out, "manaCost", card.manaCost);
    appendMember(out, "cmc", card.cmc);
    // Pointers keep the two strings from being copied into the list.
    for (const auto& [key, letters] :
         {std::pair("colors", &card.colors), std::pair("colorIdentity", &card.colorIdentity)}) {
        appendKey(out, key);
        out += '[';
        for (std::size_t i = 0; i < letters->size(); ++i) {
            if (i)
                out += ',';
            // Each byte of the stored string becomes its own array element: "WU" is written as
            // ["W","U"].
            appendValue(out, std::string_view(letters->data() + i, 1));
        }
        out += ']';
    }
    appendMember(out, "typeLine", card.typeLine);
    appendMember(out, "oracleText", card.oracleText);
    appendMember(out, "power", card.power);
    appendMember(out, "toughness", card.toughness);
    appendMember(out, "owned", card.owned);
    appendKey(out, "printings");
    out += '[';
    for (std::size_t i = 0; i < card.printings.size(); ++i) {
        const PrintingRecord& p = card.printings[i];
        if (i)
            out += ',';
        out += '{';
        appendMember(out, "id", p.id, true);
        appendMember(out, "scryfallId", p.scryfallId);
        appendMember(out, "setCode", p.setCode);
        appendMember(out, "setName", p.setName);
        appendMember(out, "rarity", p.rarity);
        appendMember(out, "collectorNumber", p.collectorNumber);
        appendMember(out, "imageUri", imageUri(p.id));
        appendMember(out, "priceEur", p.priceEur);
        appendMember(out, "priceEurFoil", p.priceEurFoil);
        appendMember(out, "owned", p.owned);
        appendMember(out, "quantity", p.quantity);
        appendMember(out, "foilQuantity", p.foilQuantity);
        appendKey(out, "conditions");
        out += '[';
        for (std::size_t k = 0; k < p.conditions.size(); ++k) {
            if (k)
                out += ',';
            appendValue(out, std::string_view(p.conditions[k]));
        }
        out += ']';
        appendKey(out, "allocations");
        out += '[';
        for (std::size_t k = 0; k < p.allocations.size(); ++k) {
            const AllocationRecord& a = p.allocations[k];
            if (k)
                out += ',';
            out += '{';
            appendMember(out, "subCollectionId", a.subCollectionId, true);
            appendMember(out, "subCollectionName", a.subCollectionName);
            appendMember(out, "quantity", a.quantity);
            out += '}';
        }
        // Closes the allocations array and its printing; the same pair after the loop closes the
        // printings array and the card.
        out += "]}";
    }
    out += "]}";
}

// Gives a null Json when the id matches no card, so callers can tell that apart from a card
// object.
Json Cards::one(std::int64_t userId, std::int64_t cardId) {
    Json list = byIds(userId, {cardId});
    return list.empty() ? Json() : list.front();
}

namespace {

// An empty catalogue gives 0 percent instead of a division by zero. Otherwise 1 owned card of 3
// gives 33.33.
Json statsJson(std::int64_t owned, std::int64_t total, std::int64_t copies, double value) {
    return {
        {"owned", owned},
        {"total", total},
        {"percentage",
         total ? round2(100.0 * static_cast<double>(owned) / static_cast<double>(total)) : 0.0},
        {"valueEur", round2(value)},
        {"copies", copies},
    };
}

} // namespace

// What the copies bought in euros cost (a purchase price without a currency counts as euros),
// what they are worth at today's prices, and how many copies were bought in another currency
// (left out: no rate is known).
void addPurchases(db::Connection& db, std::int64_t userId, Json& stats) {
    // Lots without a purchase price are dropped in the inner query and count in none of the sums.
    // Worth uses the price of the lot's own finish, then the other finish's price, then 0. Two
    // nonfoil copies bought at 1.50 and priced at 2.00 cost 3.00, are worth 4.00 and gain 1.00.
    // COALESCE turns the NULL that SUM gives without any matching lot into 0.
    auto stmt = db.prepare(
        "SELECT COALESCE(SUM(CASE WHEN euros THEN l.quantity * l.purchase_price END), 0), "
        "COALESCE(SUM(CASE WHEN euros THEN l.quantity * (CASE WHEN l.finish = 'nonfoil' THEN "
        "COALESCE(p.price_eur, p.price_eur_foil, 0) ELSE COALESCE(p.price_eur_foil, p.price_eur, "
        "0) END) END), 0), "
        "COALESCE(SUM(CASE WHEN euros THEN l.quantity END), 0), "
        "COALESCE(SUM(CASE WHEN euros THEN 0 ELSE l.quantity END), 0) "
        "FROM (SELECT *, (purchase_currency IS NULL OR purchase_currency = 'EUR') AS euros "
        "FROM collection_lots WHERE user_id = ? AND purchase_price IS NOT NULL) AS l "
        "JOIN printings p ON p.id = l.printing_id");
    stmt.bind(userId);
    stmt.step();
    const double cost = stmt.f64(0);
    const double worth = stmt.f64(1);
    stats["purchaseCostEur"] = round2(cost);
    stats["purchasedValueEur"] = round2(worth);
    // Taken from the unrounded amounts, so it can differ by a cent from the two rounded figures:
    // cost 1.004 and worth 2.006 are shown as 1.00 and 2.01, with a gain of 1.00.
    stats["gainEur"] = round2(worth - cost);
    stats["purchasedCopies"] = stmt.i64(2);
    stats["otherCurrencyCopies"] = stmt.i64(3);
}

// Both branches pass through statsJson and addPurchases, so the result has the same members with
// or without the index.
Json Cards::stats(std::int64_t userId) {
    if (m_index) {
        // Prices and cards of the owned printings come from memory: looking each one up in the
        // printings table cost more than all the rest.
        const CardIndex::Holdings held = m_index->holdings(m_db, userId);
        Json stats = statsJson(held.ownedCards, static_cast<std::int64_t>(m_index->size()),
                               held.copies, held.valueEur);
        addPurchases(m_db, userId, stats);
        return stats;
    }
    // An aggregate without GROUP BY always yields its one row, even for an empty collection.
    static const std::string sql =
        std::string(
            "SELECT (SELECT COUNT(DISTINCT card_id) FROM owned_printings WHERE user_id = ?1), "
            "(SELECT COUNT(*) FROM cards), COALESCE(SUM(copies), 0), "
            "COALESCE(SUM((copies - MIN(foil, copies)) * COALESCE(price_eur, price_eur_foil, 0) "
            "+ MIN(foil, copies) * COALESCE(price_eur_foil, price_eur, 0)), 0) "
            "FROM (SELECT ") +
        kOwnedCopiesSql +
        " AS copies, o.foil, p.price_eur, p.price_eur_foil "
        "FROM owned_printings o JOIN printings p ON p.id = o.printing_id WHERE o.user_id = ?1) AS "
        "held";
    auto stmt = m_db.prepare(sql);
    // The numbered parameter ?1 takes this one value wherever it appears. Foil copies are capped
    // at the copies held: 3 copies of which 1 is foil, at 2.00 and 5.00 foil, are worth 2 * 2.00 +
    // 1 * 5.00 = 9.00.
    stmt.bind(userId);
    stmt.step();
    Json stats = statsJson(stmt.i64(0), stmt.i64(1), stmt.i64(2), stmt.f64(3));
    // The values are already in `stats`, so this statement can be ended before addPurchases runs
    // its own on the same connection.
    stmt.reset();
    addPurchases(m_db, userId, stats);
    return stats;
}

// If the newest additions belong to cards 4, 4 and 9, a limit of 2 gives cards 4 and 9 in that
// order, which byIds keeps.
Json Cards::recent(std::int64_t userId, int limit) {
    // The owned printings newest first: a card's first appearance is its latest addition, so
    // the walk stops at the `limit`-th card instead of grouping the whole collection.
    auto stmt = m_db.prepare("SELECT card_id FROM owned_printings WHERE user_id = ? "
                             "ORDER BY added_seq DESC");
    stmt.bind(userId);
    std::vector<std::int64_t> ids;
    // The size is tested first, so no further row is fetched once the limit is reached. The cast
    // keeps the comparison signed: a limit of zero or less gives an empty list.
    while (static_cast<int>(ids.size()) < limit && stmt.step())
        if (std::find(ids.begin(), ids.end(), stmt.i64(0)) == ids.end())
            ids.push_back(stmt.i64(0));
    return byIds(userId, ids);
}

// Gives nullopt when no printing has this id; bind returns the statement, so the step can follow
// in the same expression.
std::optional<std::int64_t> Cards::cardOfPrinting(std::int64_t printingId) {
    auto stmt = m_db.prepare("SELECT card_id FROM printings WHERE id = ?");
    if (!stmt.bind(printingId).step())
        return std::nullopt;
    return stmt.i64(0);
}

// Whether a row comes back is the whole answer; the selected 1 is not read.
bool Cards::cardExists(std::int64_t cardId) {
    auto stmt = m_db.prepare("SELECT 1 FROM cards WHERE id = ?");
    return stmt.bind(cardId).step();
}

} // namespace lumora::store

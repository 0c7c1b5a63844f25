#include "store/cards.h"

#include "store/card_filter_sql.h"
#include "store/owned_copies_sql.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace lumora::store {

namespace {

Json colourList(const std::string& letters) {
    Json list = Json::array();
    for (char c : letters)
        list.push_back(std::string(1, c));
    return list;
}

Json optional(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json();
}
Json optional(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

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

double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace

CardPage Cards::find(std::int64_t userId, const CardQuery& query) {
    if (m_index)
        if (auto page = m_index->find(m_db, userId, query))
            return CardPage{byIds(userId, page->ids), page->total};
    return findWithSql(userId, query);
}

std::int64_t Cards::count(std::int64_t userId, const CardQuery& query) {
    if (m_index)
        if (const auto total = m_index->count(m_db, userId, query))
            return *total;
    return countWithSql(userId, query);
}

CardPage Cards::findWithSql(std::int64_t userId, const CardQuery& query) {
    const CardFilterSql filter = CardFilterSql::build(userId, query);
    const std::int64_t offset = static_cast<std::int64_t>(query.page - 1) * query.perPage;
    std::vector<std::int64_t> ids;
    if (filter.where.empty()) {
        auto select =
            m_db.prepare("SELECT c.id FROM cards c" + cardOrderBy(query) + " LIMIT ? OFFSET ?");
        select.bindAll(static_cast<std::int64_t>(query.perPage), offset);
        while (select.step())
            ids.push_back(select.i64(0));
        return CardPage{byIds(userId, ids), countWithSql(userId, query)};
    }
    // A filtered list is sorted in full anyway, so walking the sorted rows once gives both the
    // page and the total; a second COUNT would scan the catalogue again.
    // Left to itself the planner walks the name index for a name sort and reads every wide
    // card row to test the filter; the narrow covering index is far cheaper to scan and sort.
    auto select = m_db.prepare("SELECT c.id FROM cards c INDEXED BY cards_filter" + filter.where +
                               cardOrderBy(query));
    filter.bindTo(select);
    std::int64_t total = 0;
    while (select.step()) {
        if (total >= offset && total < offset + query.perPage)
            ids.push_back(select.i64(0));
        ++total;
    }
    return CardPage{byIds(userId, ids), total};
}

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
    if (ids.empty())
        return cards;
    std::unordered_map<std::int64_t, Json> byId = byIdMap(userId, ids);
    for (std::int64_t id : ids)
        if (auto it = byId.find(id); it != byId.end())
            // An id listed twice gets its card twice; only the last use may take it.
            cards.push_back(std::count(ids.begin(), ids.end(), id) > 1 ? it->second
                                                                       : std::move(it->second));
    return cards;
}

std::unordered_map<std::int64_t, Json> Cards::byIdMap(std::int64_t userId,
                                                      const std::vector<std::int64_t>& ids) {
    std::unordered_map<std::int64_t, Json> byId;
    if (ids.empty())
        return byId;
    const std::string idJson = idArray(ids);

    std::unordered_map<std::int64_t, Json> allocations; // printing id -> sub-collection entries
    auto allocs = m_db.prepare(
        "SELECT a.printing_id, a.sub_collection_id, s.name, a.quantity FROM allocations a "
        "JOIN sub_collections s ON s.id = a.sub_collection_id "
        "JOIN printings p ON p.id = a.printing_id "
        "WHERE a.user_id = ? AND p.card_id IN (SELECT value FROM json_each(?)) "
        "ORDER BY s.name COLLATE NOCASE, s.id");
    allocs.bindAll(userId, idJson);
    while (allocs.step())
        allocations[allocs.i64(0)].push_back({{"subCollectionId", allocs.i64(1)},
                                              {"subCollectionName", allocs.text(2)},
                                              {"quantity", allocs.i64(3)}});

    std::unordered_map<std::int64_t, Json> printings; // card id -> printings
    auto prints = m_db.prepare(
        "SELECT p.id, p.card_id, p.scryfall_id, p.set_code, p.set_name, p.rarity, "
        "p.collector_number, p.price_eur, p.price_eur_foil, o.unassigned "
        "FROM printings p LEFT JOIN owned_printings o ON o.printing_id = p.id AND o.user_id = ? "
        "WHERE p.card_id IN (SELECT value FROM json_each(?)) "
        "ORDER BY p.released_at DESC, p.id ASC");
    prints.bindAll(userId, idJson);
    while (prints.step()) {
        const std::int64_t id = prints.i64(0);
        const bool owned = !prints.isNull(9);
        Json spread = Json::array();
        std::int64_t quantity = 0;
        if (owned && prints.i64(9) > 0) {
            spread.push_back({{"subCollectionId", nullptr},
                              {"subCollectionName", nullptr},
                              {"quantity", prints.i64(9)}});
        }
        quantity += owned ? prints.i64(9) : 0;
        if (auto it = allocations.find(id); it != allocations.end())
            for (Json& entry : it->second) {
                quantity += entry["quantity"].get<std::int64_t>();
                spread.push_back(std::move(entry));
            }
        printings[prints.i64(1)].push_back({
            {"id", id},
            {"scryfallId", prints.text(2)},
            {"setCode", prints.text(3)},
            {"setName", prints.text(4)},
            {"rarity", prints.text(5)},
            {"collectorNumber", optional(prints.optText(6))},
            {"imageUri", m_publicUrl + "/images/" + std::to_string(id) + ".svg"},
            {"priceEur", optional(prints.optF64(7))},
            {"priceEurFoil", optional(prints.optF64(8))},
            {"owned", owned},
            {"quantity", quantity},
            {"allocations", std::move(spread)},
        });
    }

    auto select = m_db.prepare(
        "SELECT id, name, mana_cost, cmc, colors, color_identity, type_line, oracle_text, power, "
        "toughness FROM cards WHERE id IN (SELECT value FROM json_each(?))");
    select.bind(idJson);
    while (select.step()) {
        const std::int64_t id = select.i64(0);
        Json cardPrintings = printings.count(id) ? std::move(printings[id]) : Json::array();
        bool owned = false;
        for (const Json& p : cardPrintings)
            owned = owned || p["owned"].get<bool>();
        byId[id] = {
            {"id", id},
            {"name", select.text(1)},
            {"manaCost", optional(select.optText(2))},
            {"cmc", select.f64(3)},
            {"colors", colourList(select.text(4))},
            {"colorIdentity", colourList(select.text(5))},
            {"typeLine", select.text(6)},
            {"oracleText", optional(select.optText(7))},
            {"power", optional(select.optText(8))},
            {"toughness", optional(select.optText(9))},
            {"owned", owned},
            {"printings", std::move(cardPrintings)},
        };
    }
    return byId;
}

Json Cards::one(std::int64_t userId, std::int64_t cardId) {
    Json list = byIds(userId, {cardId});
    return list.empty() ? Json() : list.front();
}

namespace {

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

Json Cards::stats(std::int64_t userId) {
    if (m_index) {
        // Prices and cards of the owned printings come from memory: looking each one up in the
        // printings table cost more than all the rest.
        const CardIndex::Holdings held = m_index->holdings(m_db, userId);
        return statsJson(held.ownedCards, static_cast<std::int64_t>(m_index->size()), held.copies,
                         held.valueEur);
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
        "FROM owned_printings o JOIN printings p ON p.id = o.printing_id WHERE o.user_id = ?1)";
    auto stmt = m_db.prepare(sql);
    stmt.bind(userId);
    stmt.step();
    return statsJson(stmt.i64(0), stmt.i64(1), stmt.i64(2), stmt.f64(3));
}

Json Cards::recent(std::int64_t userId, int limit) {
    // The owned printings newest first: a card's first appearance is its latest addition, so
    // the walk stops at the `limit`-th card instead of grouping the whole collection.
    auto stmt = m_db.prepare("SELECT card_id FROM owned_printings WHERE user_id = ? "
                             "ORDER BY added_seq DESC");
    stmt.bind(userId);
    std::vector<std::int64_t> ids;
    while (static_cast<int>(ids.size()) < limit && stmt.step())
        if (std::find(ids.begin(), ids.end(), stmt.i64(0)) == ids.end())
            ids.push_back(stmt.i64(0));
    return byIds(userId, ids);
}

std::optional<std::int64_t> Cards::cardOfPrinting(std::int64_t printingId) {
    auto stmt = m_db.prepare("SELECT card_id FROM printings WHERE id = ?");
    if (!stmt.bind(printingId).step())
        return std::nullopt;
    return stmt.i64(0);
}

bool Cards::cardExists(std::int64_t cardId) {
    auto stmt = m_db.prepare("SELECT 1 FROM cards WHERE id = ?");
    return stmt.bind(cardId).step();
}

} // namespace lumora::store

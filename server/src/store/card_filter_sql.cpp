#include "store/card_filter_sql.h"

#include "util/text.h"

namespace lumora::store {

CardFilterSql CardFilterSql::build(std::int64_t userId, const CardQuery& query) {
    CardFilterSql sql;
    auto add = [&](const char* fragment, SqlValue value) {
        sql.where += sql.where.empty() ? " WHERE " : " AND ";
        sql.where += fragment;
        sql.values.push_back(std::move(value));
    };
    if (query.search && !text::trim(*query.search).empty())
        add("instr(c.name_key, ?) > 0", text::fold(text::trim(*query.search)));
    for (const std::string& colour : query.colors)
        add("instr(c.colors, ?) > 0", colour);
    for (const std::string& colour : query.colorIdentity)
        add("instr(c.color_identity, ?) > 0", colour);
    if (query.rarity)
        add("EXISTS (SELECT 1 FROM printings p WHERE p.card_id = c.id AND p.rarity = ?)",
            *query.rarity);
    if (query.priceMin)
        add("c.min_price_eur >= ?", *query.priceMin);
    if (query.priceMax)
        add("c.min_price_eur <= ?", *query.priceMax);
    if (query.ownedOnly)
        add("EXISTS (SELECT 1 FROM owned_printings o WHERE o.user_id = ? AND o.card_id = c.id)",
            userId);
    if (query.formatLegal)
        add("instr(c.legal_formats, ?) > 0", "," + *query.formatLegal + ",");
    if (query.subCollectionId)
        add("EXISTS (SELECT 1 FROM allocations a JOIN printings p ON p.id = a.printing_id "
            "WHERE a.sub_collection_id = ? AND p.card_id = c.id)",
            *query.subCollectionId);
    if (query.typeContains && !text::trim(*query.typeContains).empty())
        add("instr(c.type_key, ?) > 0", text::fold(text::trim(*query.typeContains)));
    if (!query.includeDigital)
        add("c.digital = ?", std::int64_t(0));
    return sql;
}

void CardFilterSql::bindTo(db::Statement& statement) const {
    for (const SqlValue& value : values)
        std::visit([&](const auto& v) { statement.bind(v); }, value);
}

std::string cardOrderBy(const CardQuery& query) {
    const std::string dir = query.descending ? " DESC" : " ASC";
    switch (query.sort) {
    // By name, a digital card comes after the paper card it is named after ("A-Tyvar Kell"
    // after "Tyvar Kell"); a descending list is the ascending one reversed.
    case CardQuery::Sort::Cmc:
        return " ORDER BY c.cmc" + dir +
               ", c.sort_name COLLATE NOCASE ASC, c.digital ASC, c.id ASC";
    case CardQuery::Sort::Price:
        // Cards without a price come last whichever the direction.
        return " ORDER BY c.min_price_eur IS NULL ASC, c.min_price_eur" + dir +
               ", c.sort_name COLLATE NOCASE ASC, c.digital ASC, c.id ASC";
    case CardQuery::Sort::Name:
        break;
    }
    return " ORDER BY c.sort_name COLLATE NOCASE" + dir + ", c.digital" + dir + ", c.id" + dir;
}

} // namespace lumora::store

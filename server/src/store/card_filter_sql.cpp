#include "store/card_filter_sql.h"

#include "store/card_filter.h"

#include <stdexcept>
#include <type_traits>

namespace lumora::store {

namespace {

// The SQL over `cards c` of each field and operator a term can have, with one ? for its value (for
// a list of values, the fragment is repeated for each of them).
struct Fragment {
    CardFilterField field;
    CardFilterOp op;
    const char* sql;
};

constexpr Fragment kFragments[] = {
    {CardFilterField::Name, CardFilterOp::Contains, "instr(c.name_key, ?) > 0"},
    {CardFilterField::Colours, CardFilterOp::ContainsAll, "instr(c.colors, ?) > 0"},
    {CardFilterField::ColourIdentity, CardFilterOp::ContainsAll, "instr(c.color_identity, ?) > 0"},
    {CardFilterField::Type, CardFilterOp::Contains, "instr(c.type_key, ?) > 0"},
    {CardFilterField::LegalFormats, CardFilterOp::Contains, "instr(c.legal_formats, ?) > 0"},
    // A card without a price has NULL here, which no comparison accepts.
    {CardFilterField::LowestPrice, CardFilterOp::AtLeast, "c.min_price_eur >= ?"},
    {CardFilterField::LowestPrice, CardFilterOp::AtMost, "c.min_price_eur <= ?"},
    {CardFilterField::Digital, CardFilterOp::Equals, "c.digital = ?"},
    {CardFilterField::Rarities, CardFilterOp::Includes,
     "EXISTS (SELECT 1 FROM printings p WHERE p.card_id = c.id AND p.rarity = ?)"},
    {CardFilterField::Owners, CardFilterOp::Includes,
     "EXISTS (SELECT 1 FROM owned_printings o WHERE o.user_id = ? AND o.card_id = c.id)"},
    {CardFilterField::SubCollections, CardFilterOp::Includes,
     "EXISTS (SELECT 1 FROM allocations a JOIN printings p ON p.id = a.printing_id "
     "WHERE a.sub_collection_id = ? AND p.card_id = c.id)"},
};

const char* fragmentOf(const CardFilterTerm& term) {
    for (const Fragment& fragment : kFragments)
        if (fragment.field == term.field && fragment.op == term.op)
            return fragment.sql;
    throw std::logic_error("no SQL for a card filter term");
}

} // namespace

CardFilterSql CardFilterSql::build(std::int64_t userId, const CardQuery& query) {
    CardFilterSql sql;
    auto add = [&](const char* fragment, SqlValue value) {
        sql.where += sql.where.empty() ? " WHERE " : " AND ";
        sql.where += fragment;
        sql.values.push_back(std::move(value));
    };
    for (CardFilterTerm& term : cardFilterTerms(userId, query)) {
        const char* fragment = fragmentOf(term);
        std::visit(
            [&](auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>,
                                             std::vector<std::string>>) {
                    for (std::string& each : value)
                        add(fragment, std::move(each));
                } else {
                    add(fragment, std::move(value));
                }
            },
            term.value);
    }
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

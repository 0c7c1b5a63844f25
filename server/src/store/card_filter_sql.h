#pragma once

#include "db/database.h"
#include "store/card_query.h"

#include <string>
#include <variant>
#include <vector>

namespace lumora::store {

using SqlValue = std::variant<std::int64_t, double, std::string>;

// The WHERE clause of a query's filter terms (cardFilterTerms), one fixed fragment for each; every
// value taken from the request travels as a bound parameter, never as SQL text.
struct CardFilterSql {
    std::string where;
    std::vector<SqlValue> values;

    static CardFilterSql build(std::int64_t userId, const CardQuery& query);
    void bindTo(db::Statement& statement) const;
};

// The ORDER BY clause of a card list over `cards c`: the sort key, then name and id so that equal
// keys always come in the same order.
std::string cardOrderBy(const CardQuery& query);

} // namespace lumora::store

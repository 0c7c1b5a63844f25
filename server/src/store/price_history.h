#pragma once

#include "db/database.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace lumora::store {

using Json = nlohmann::ordered_json;

enum class Currency { Eur, Usd };

// Prices and collections over time, read from the two change logs: `price_history` (a
// printing's prices in cents, one row for each day they changed) and `ownership_log` (a user's
// copies of a printing, one row for each day they changed). A value holds from its day until
// the next row; before a printing's first row it is unknown.
class PriceHistory {
public:
    explicit PriceHistory(db::Connection& db)
        : m_db(db) {}

    // One point for each of the `days` days ending `lastDay`: the printing's normal and foil
    // price that day, or null where none was known yet.
    Json printingPrices(std::int64_t printingId, int days, Currency currency, std::int64_t lastDay);
    // One point for each of the `days` days ending `lastDay`: the copies the user held that day
    // and their value at that day's prices (a foil copy at its foil price, a plain one at the
    // plain price, each falling back on the other; no price counts nothing).
    Json valueHistory(std::int64_t userId, int days, Currency currency, std::int64_t lastDay);

private:
    db::Connection& m_db;
};

} // namespace lumora::store

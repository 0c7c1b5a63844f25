#pragma once

#include "db/database.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

enum class Currency { Eur, Usd };

// The value histories a server computed, for the days before today: those only change when a
// price archive is imported (which moves the catalogue's history version), so a collection's
// year is read from the logs once a day, not on every visit to the home screen.
class ValueHistoryCache {
public:
    struct Key {
        std::int64_t userId = 0;
        int currency = 0;
        std::int64_t firstDay = 0;
        std::int64_t lastDay = 0;
        std::int64_t version = 0;
        auto operator<=>(const Key&) const = default;
    };
    // Each day's value in cents and copies.
    using Days = std::vector<std::pair<std::int64_t, std::int64_t>>;

    std::shared_ptr<const Days> find(const Key& key);
    void store(const Key& key, std::shared_ptr<const Days> days);

private:
    static constexpr std::size_t kMaxEntries = 4096;
    std::mutex m_mutex;
    std::map<Key, std::shared_ptr<const Days>> m_entries;
};

// Prices and collections over time, read from the two change logs: `price_history` (a
// printing's prices in cents, one row for each day they changed) and `ownership_log` (a user's
// copies of a printing, one row for each day they changed). A value holds from its day until
// the next row; before a printing's first row it is unknown.
class PriceHistory {
public:
    explicit PriceHistory(db::Connection& db, ValueHistoryCache* cache = nullptr)
        : m_db(db)
        , m_cache(cache) {}

    // One point for each of the `days` days ending `lastDay`: the printing's normal and foil
    // price that day, or null where none was known yet.
    Json printingPrices(std::int64_t printingId, int days, Currency currency, std::int64_t lastDay);
    // One point for each of the `days` days ending `lastDay`: the copies the user held that day
    // and their value at that day's prices (a foil copy at its foil price, a plain one at the
    // plain price, each falling back on the other; no price counts nothing). Today's point, when
    // the window ends today, is the collection as it stands at the current prices.
    Json valueHistory(std::int64_t userId, int days, Currency currency, std::int64_t lastDay);

    // The owned printings whose copies gained or lost the most since `days` days before
    // `lastDay` (their worth then, at that day's prices, against now): the 10 biggest gains and
    // the 10 biggest losses.
    Json movers(std::int64_t userId, int days, Currency currency, std::int64_t lastDay);

private:
    ValueHistoryCache::Days loggedValues(std::int64_t userId, int days, Currency currency,
                                         std::int64_t lastDay);
    // In cents, and the copies.
    std::pair<std::int64_t, std::int64_t> currentValue(std::int64_t userId, Currency currency);

    db::Connection& m_db;
    ValueHistoryCache* m_cache;
};

} // namespace lumora::store

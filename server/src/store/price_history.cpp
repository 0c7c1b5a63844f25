#include "store/price_history.h"

#include "store/owned_copies_sql.h"
#include "util/days.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace lumora::store {

namespace {

const char* currencyName(Currency currency) {
    return currency == Currency::Eur ? "eur" : "usd";
}

Json amount(const std::optional<std::int64_t>& cents) {
    if (!cents)
        return nullptr;
    return static_cast<double>(*cents) / 100.0;
}

// The value of `copies` copies, `foil` of them foil, at a printing's prices in cents.
std::int64_t worth(std::int64_t copies, std::int64_t foil, const std::optional<std::int64_t>& plain,
                   const std::optional<std::int64_t>& foiled) {
    foil = std::clamp<std::int64_t>(foil, 0, copies);
    const std::int64_t plainPrice = plain ? *plain : foiled.value_or(0);
    const std::int64_t foilPrice = foiled ? *foiled : plain.value_or(0);
    return (copies - foil) * plainPrice + foil * foilPrice;
}

// A statement written for euros and the same for dollars, where every "eur" of its column names
// (eur, eur_foil, price_eur, price_eur_foil) reads "usd".
class InCurrency {
public:
    explicit InCurrency(std::string eur)
        : m_eur(std::move(eur))
        , m_usd(m_eur) {
        for (auto at = m_usd.find("eur"); at != std::string::npos; at = m_usd.find("eur", at))
            m_usd.replace(at, 3, "usd");
    }
    const std::string& operator()(Currency currency) const {
        return currency == Currency::Eur ? m_eur : m_usd;
    }

private:
    std::string m_eur;
    std::string m_usd;
};

// The price rows of the window and the last one before it, which holds on its first day.
const InCurrency kPrintingPrices(
    "SELECT day, eur, eur_foil FROM price_history WHERE printing_id = ?1 AND day <= ?3 AND "
    "day >= COALESCE((SELECT MAX(day) FROM price_history WHERE printing_id = ?1 AND day <= ?2), "
    "?2) ORDER BY day");
// The same for every printing the user ever held (sorted here: a sort in the database took
// more than all the rest).
const InCurrency kHeldPrices(
    "SELECT h.printing_id, h.day, h.eur, h.eur_foil FROM (SELECT DISTINCT printing_id AS pid "
    "FROM ownership_log WHERE user_id = ?1) AS held JOIN price_history h ON h.printing_id = "
    "held.pid AND h.day <= ?3 AND h.day >= COALESCE((SELECT MAX(p.day) FROM price_history p "
    "WHERE p.printing_id = held.pid AND p.day <= ?2), ?2)");

struct Change {
    std::int64_t printing;
    std::int64_t day;
    std::optional<std::int64_t> a;
    std::optional<std::int64_t> b;
};

} // namespace

Json PriceHistory::printingPrices(std::int64_t printingId, int days, Currency currency,
                                  std::int64_t lastDay) {
    const std::int64_t firstDay = lastDay - days + 1;
    auto rows = m_db.prepare(kPrintingPrices(currency));
    rows.bindAll(printingId, firstDay, lastDay);
    Json points = Json::array();
    std::optional<std::int64_t> normal;
    std::optional<std::int64_t> foil;
    bool more = rows.step();
    for (std::int64_t day = firstDay; day <= lastDay; ++day) {
        while (more && rows.i64(0) <= day) {
            normal = rows.optI64(1);
            foil = rows.optI64(2);
            more = rows.step();
        }
        points.push_back(
            {{"date", days::iso(day)}, {"normal", amount(normal)}, {"foil", amount(foil)}});
    }
    return {{"printingId", printingId}, {"currency", currencyName(currency)}, {"points", points}};
}

ValueHistoryCache::Days PriceHistory::loggedValues(std::int64_t userId, int days, Currency currency,
                                                   std::int64_t lastDay) {
    const std::int64_t firstDay = lastDay - days + 1;
    // Each day's value and copies as the change from the day before; day 0 holds the start.
    std::vector<std::int64_t> value(static_cast<std::size_t>(days) + 1, 0);
    std::vector<std::int64_t> copies(static_cast<std::size_t>(days) + 1, 0);
    const auto slot = [&](std::int64_t day) {
        return static_cast<std::size_t>(std::max<std::int64_t>(day, firstDay) - firstDay);
    };

    std::vector<Change> held;
    auto owned = m_db.prepare("SELECT printing_id, day, copies, foil FROM ownership_log "
                              "WHERE user_id = ? AND day <= ? ORDER BY printing_id, day");
    owned.bindAll(userId, lastDay);
    while (owned.step())
        held.push_back({owned.i64(0), owned.i64(1), owned.i64(2), owned.i64(3)});

    std::vector<Change> prices;
    auto priced = m_db.prepare(kHeldPrices(currency));
    priced.bindAll(userId, firstDay, lastDay);
    while (priced.step())
        prices.push_back({priced.i64(0), priced.i64(1), priced.optI64(2), priced.optI64(3)});
    const auto byPrintingAndDay = [](const Change& x, const Change& y) {
        return x.printing != y.printing ? x.printing < y.printing : x.day < y.day;
    };
    if (!std::is_sorted(prices.begin(), prices.end(), byPrintingAndDay))
        std::sort(prices.begin(), prices.end(), byPrintingAndDay);

    // Both lists are in printing and day order: walk each printing's changes of copies and of
    // prices together, adding what each day changes in its worth to that day.
    std::size_t h = 0;
    std::size_t p = 0;
    while (h < held.size()) {
        const std::int64_t printing = held[h].printing;
        while (p < prices.size() && prices[p].printing < printing)
            ++p;
        const auto heldNext = [&] { return h < held.size() && held[h].printing == printing; };
        const auto priceNext = [&] { return p < prices.size() && prices[p].printing == printing; };
        std::int64_t count = 0;
        std::int64_t foil = 0;
        std::optional<std::int64_t> plainPrice;
        std::optional<std::int64_t> foilPrice;
        std::int64_t worthBefore = 0;
        std::int64_t countBefore = 0;
        while (heldNext() || priceNext()) {
            const std::int64_t day = !heldNext()    ? prices[p].day
                                     : !priceNext() ? held[h].day
                                                    : std::min(held[h].day, prices[p].day);
            // Whatever changes that day (or, before the window, by its first day).
            const std::size_t at = slot(day);
            for (; heldNext() && slot(held[h].day) == at; ++h) {
                count = *held[h].a;
                foil = *held[h].b;
            }
            for (; priceNext() && slot(prices[p].day) == at; ++p) {
                plainPrice = prices[p].a;
                foilPrice = prices[p].b;
            }
            const std::int64_t now = worth(count, foil, plainPrice, foilPrice);
            value[at] += now - worthBefore;
            copies[at] += count - countBefore;
            worthBefore = now;
            countBefore = count;
        }
    }

    ValueHistoryCache::Days out(static_cast<std::size_t>(days));
    std::int64_t runningValue = 0;
    std::int64_t runningCopies = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        runningValue += value[i];
        runningCopies += copies[i];
        out[i] = {runningValue, runningCopies};
    }
    return out;
}

std::pair<std::int64_t, std::int64_t> PriceHistory::currentValue(std::int64_t userId,
                                                                 Currency currency) {
    // As the collection's stats count it, at the printings' prices of now.
    static const InCurrency sql(
        std::string("SELECT COALESCE(SUM((copies - MIN(foil, copies)) * COALESCE(plain, foiled, "
                    "0) + MIN(foil, copies) * COALESCE(foiled, plain, 0)), 0), "
                    "COALESCE(SUM(copies), 0) FROM (SELECT ") +
        kOwnedCopiesSql +
        " AS copies, o.foil, p.price_eur AS plain, p.price_eur_foil AS foiled "
        "FROM owned_printings o JOIN printings p ON p.id = o.printing_id WHERE o.user_id = ?) "
        "AS held");
    auto stmt = m_db.prepare(sql(currency));
    stmt.bind(userId).step();
    return {static_cast<std::int64_t>(std::llround(stmt.f64(0) * 100.0)), stmt.i64(1)};
}

Json PriceHistory::valueHistory(std::int64_t userId, int days, Currency currency,
                                std::int64_t lastDay) {
    // Today is still changing: it is counted as it stands. The days before it are fixed (the
    // logs write today's rows only) until a price archive rewrites them, so they are kept.
    const bool endsToday = lastDay >= days::today();
    const int past = endsToday ? days - 1 : days;
    std::shared_ptr<const ValueHistoryCache::Days> before;
    ValueHistoryCache::Key key{userId, static_cast<int>(currency), lastDay - days + 1,
                               lastDay - (endsToday ? 1 : 0), 0};
    if (m_cache) {
        auto version = m_db.prepare("SELECT history_version FROM catalogue_state WHERE id = 1");
        key.version = version.step() ? version.i64(0) : 0;
        before = m_cache->find(key);
    }
    if (!before) {
        before = std::make_shared<const ValueHistoryCache::Days>(
            past > 0 ? loggedValues(userId, past, currency, key.lastDay)
                     : ValueHistoryCache::Days());
        if (m_cache)
            m_cache->store(key, before);
    }

    Json points = Json::array();
    const auto add = [&](std::int64_t day, std::pair<std::int64_t, std::int64_t> point) {
        points.push_back({{"date", days::iso(day)},
                          {"value", static_cast<double>(point.first) / 100.0},
                          {"cards", point.second}});
    };
    for (std::size_t i = 0; i < before->size(); ++i)
        add(key.firstDay + static_cast<std::int64_t>(i), (*before)[i]);
    if (endsToday)
        add(lastDay, currentValue(userId, currency));
    return {{"currency", currencyName(currency)}, {"points", points}};
}

Json PriceHistory::movers(std::int64_t userId, int days, Currency currency, std::int64_t lastDay) {
    // Each owned printing with its copies, its prices now and the log's prices of the day the
    // period starts (the row in force then).
    static const InCurrency sql(
        std::string("SELECT o.printing_id, o.card_id, c.name, p.set_code, p.collector_number, ") +
        kOwnedCopiesSql +
        ", o.foil, p.price_eur, p.price_eur_foil, h.eur, h.eur_foil FROM owned_printings o "
        "JOIN printings p ON p.id = o.printing_id JOIN cards c ON c.id = o.card_id "
        "LEFT JOIN price_history h ON h.printing_id = o.printing_id AND h.day = (SELECT "
        "MAX(l.day) FROM price_history l WHERE l.printing_id = o.printing_id AND l.day <= ?) "
        "WHERE o.user_id = ?");
    struct Mover {
        Json entry;
        std::int64_t change;
    };
    std::vector<Mover> movers;
    auto rows = m_db.prepare(sql(currency));
    rows.bindAll(lastDay - days, userId);
    while (rows.step()) {
        const std::int64_t copies = rows.i64(5);
        const std::int64_t foil = rows.i64(6);
        const auto cents = [&](int column) -> std::optional<std::int64_t> {
            if (rows.isNull(column))
                return std::nullopt;
            return static_cast<std::int64_t>(std::llround(rows.f64(column) * 100.0));
        };
        // A printing with no price at the start (or none now) has no change to tell.
        const auto thenPlain = rows.optI64(9);
        const auto thenFoil = rows.optI64(10);
        const auto nowPlain = cents(7);
        const auto nowFoil = cents(8);
        if (copies <= 0 || (!thenPlain && !thenFoil) || (!nowPlain && !nowFoil))
            continue;
        const std::int64_t then = worth(copies, foil, thenPlain, thenFoil);
        const std::int64_t now = worth(copies, foil, nowPlain, nowFoil);
        if (now == then)
            continue;
        Json entry = {
            {"printingId", rows.i64(0)},
            {"cardId", rows.i64(1)},
            {"name", rows.text(2)},
            {"setCode", rows.text(3)},
            {"collectorNumber", rows.isNull(4) ? Json() : Json(rows.text(4))},
            {"copies", copies},
            {"valueThen", static_cast<double>(then) / 100.0},
            {"valueNow", static_cast<double>(now) / 100.0},
            {"change", static_cast<double>(now - then) / 100.0},
            {"changePercent", then > 0 ? Json(std::round(1000.0 * static_cast<double>(now - then) /
                                                         static_cast<double>(then)) /
                                              10.0)
                                       : Json()}};
        movers.push_back({std::move(entry), now - then});
    }
    // The biggest first; equal changes by name, so that the list is the same every time.
    std::sort(movers.begin(), movers.end(), [](const Mover& a, const Mover& b) {
        if (a.change != b.change)
            return a.change > b.change;
        return a.entry["name"].get<std::string>() < b.entry["name"].get<std::string>();
    });
    constexpr std::size_t kShown = 10;
    Json gains = Json::array();
    Json losses = Json::array();
    for (std::size_t i = 0; i < movers.size() && gains.size() < kShown && movers[i].change > 0; ++i)
        gains.push_back(movers[i].entry);
    for (std::size_t i = movers.size(); i > 0 && losses.size() < kShown; --i)
        if (movers[i - 1].change < 0)
            losses.push_back(movers[i - 1].entry);
    return {{"currency", currencyName(currency)},
            {"days", days},
            {"since", days::iso(lastDay - days)},
            {"gains", gains},
            {"losses", losses}};
}

std::shared_ptr<const ValueHistoryCache::Days> ValueHistoryCache::find(const Key& key) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second;
}

void ValueHistoryCache::store(const Key& key, std::shared_ptr<const Days> days) {
    const std::lock_guard lock(m_mutex);
    // Entries of other days or versions are never asked again: dropping everything now and
    // then is enough to bound it.
    if (m_entries.size() >= kMaxEntries)
        m_entries.clear();
    m_entries[key] = std::move(days);
}

} // namespace lumora::store

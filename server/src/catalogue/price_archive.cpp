/*
 * Reads two large JSON files entry by entry and rewrites the price log of the printings they
 * cover. The identifiers are joined with the printings table first, which gives a map from uuid to
 * printing id. Each price entry is then validated, gathered by day in cents, merged with the rows
 * already logged in its span and written back as rows for the days on which a price changed. Both
 * passes share one streaming reader that hands over a single member at a time. The work runs in
 * one transaction, so an exception from either pass leaves before the commit.
 */
#include "catalogue/price_archive.h"

#include "util/days.h"

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace lumora::catalogue {

using nlohmann::json;

namespace {

// Calls `each` with every member of the top object's "data" object, one at a time, dropping each
// once it has been seen; throws, naming the file, when the file is not such an object.
void forEachDataMember(const std::filesystem::path& file,
                       const std::function<void(const std::string& key, json& value)>& each) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    bool inData = false;
    bool sawData = false;
    std::string key;
    std::size_t members = 0;
    // The parser reports depth 0 for the top value, 1 for the top object's keys and what they
    // hold, and 2 for the members of "data". What is thrown here is a plain runtime_error, so it
    // passes the parse_error handler below with its own message.
    const json::parser_callback_t callback = [&](int depth, json::parse_event_t event,
                                                 json& parsed) {
        using Event = json::parse_event_t;
        if (depth == 0 && event == Event::array_start)
            throw std::runtime_error(file.string() +
                                     " is not a JSON object with a \"data\" object");
        // inData is set anew at each top-level key, so a sibling after "data" turns it off again,
        // while sawData stays set for the check after the parse.
        if (depth == 1 && event == Event::key) {
            inData = parsed == "data";
            sawData = sawData || inData;
            return true;
        }
        if (depth == 1 && inData && (event == Event::value || event == Event::array_start))
            throw std::runtime_error(file.string() + ": \"data\" is not an object");
        if (!inData || depth != 2)
            return true;
        if (event == Event::key) {
            key = parsed.get<std::string>();
            return true;
        }
        // An object's end arrives once its whole subtree is built. Returning false then makes the
        // parser discard it, which keeps memory to about one member of "data" however long the
        // file is.
        if (event == Event::object_end) {
            each(key, parsed);
            ++members;
            return false;
        }
        if (event == Event::value || event == Event::array_start)
            throw std::runtime_error(file.string() + ": data." + key + " is not an object");
        return true;
    };
    try {
        [[maybe_unused]] const json rest = json::parse(in, callback);
    } catch (const json::parse_error& error) {
        // The entries counted here have already been handed to `each`, so a caller must be able to
        // undo what it did with them; importPrices has its transaction for that.
        throw std::runtime_error(file.string() + ": not valid JSON after " +
                                 std::to_string(members) + " entries of \"data\", at byte " +
                                 std::to_string(error.byte) + ": " + error.what());
    }
    // A top object without the key, or a bare value such as a number, parses without error and is
    // only caught here.
    if (!sawData)
        throw std::runtime_error(file.string() + " has no \"data\" object");
}

// Cents by day for the four prices of a printing: euros, euros foil, dollars, dollars foil.
using Prices = std::array<std::optional<std::int64_t>, 4>;
using Days = std::map<std::int64_t, Prices>;

} // namespace

PriceImportReport importPrices(db::Connection& connection, const std::filesystem::path& prices,
                               const std::filesystem::path& identifiers, std::int64_t today) {
    PriceImportReport report;
    db::Transaction tx(connection);

    std::unordered_map<std::string, std::int64_t> printingOf;
    {
        // This lookup is needed for the join alone, so it lives in this block and is freed before
        // the prices are read.
        std::unordered_map<std::string, std::int64_t> byScryfallId;
        auto all = connection.prepare("SELECT scryfall_id, id FROM printings");
        while (all.step())
            byScryfallId.emplace(all.text(0), all.i64(1));
        forEachDataMember(identifiers, [&](const std::string& uuid, json& entry) {
            const auto ids = entry.find("identifiers");
            if (ids == entry.end() || !ids->is_object())
                return;
            const auto scryfall = ids->find("scryfallId");
            if (scryfall == ids->end() || !scryfall->is_string())
                return;
            if (const auto it = byScryfallId.find(scryfall->get<std::string>());
                it != byScryfallId.end())
                printingOf.emplace(uuid, it->second);
        });
    }

    const std::int64_t earliest = days::fromCivil(1993, 1, 1);
    // A row stands until the next one, so the price in force on a day is in the latest row at or
    // before it. This query finds what was in force just before the span.
    auto before = connection.prepare(
        "SELECT eur, eur_foil, usd, usd_foil FROM price_history WHERE printing_id = ? AND "
        "day < ? ORDER BY day DESC LIMIT 1");
    auto within = connection.prepare("SELECT day, eur, eur_foil, usd, usd_foil FROM price_history "
                                     "WHERE printing_id = ? AND day BETWEEN ? AND ? ORDER BY day");
    auto drop = connection.prepare(
        "DELETE FROM price_history WHERE printing_id = ? AND day BETWEEN ? AND ?");
    auto insert = connection.prepare("INSERT INTO price_history (printing_id, day, eur, eur_foil, "
                                     "usd, usd_foil) VALUES (?,?,?,?,?,?)");

    forEachDataMember(prices, [&](const std::string& uuid, json& entry) {
        // Every entry is checked, known or not: a damaged archive is refused whole.
        Days archive;
        // Marks the price columns for which the archive has at least one day, over the whole entry
        // and not per day.
        std::array<bool, 4> given{};
        const auto paper = entry.find("paper");
        if (paper != entry.end() && !paper->is_object())
            throw std::runtime_error(prices.string() + ": data." + uuid +
                                     ".paper is not an object");
        if (paper != entry.end()) {
            // The number is the provider's first column in Prices, and the finish adds 0 or 1 to
            // it: tcgplayer foil is 2 + 1 = 3, dollars foil.
            const std::pair<const char*, std::size_t> providers[] = {{"cardmarket", 0},
                                                                     {"tcgplayer", 2}};
            for (const auto& [provider, column] : providers) {
                const auto seller = paper->find(provider);
                if (seller == paper->end() || !seller->is_object())
                    continue;
                const auto retail = seller->find("retail");
                if (retail == seller->end() || !retail->is_object())
                    continue;
                for (const auto& [finish, offset] :
                     {std::pair{"normal", std::size_t(0)}, std::pair{"foil", std::size_t(1)}}) {
                    const auto series = retail->find(finish);
                    if (series == retail->end())
                        continue;
                    const std::string where = prices.string() + ": data." + uuid + ".paper." +
                                              provider + ".retail." + finish;
                    if (!series->is_object())
                        throw std::runtime_error(where + " is not an object of dates");
                    for (const auto& [date, price] : series->items()) {
                        const auto day = days::parseIso(date);
                        if (!day)
                            throw std::runtime_error(where + ": \"" + date +
                                                     "\" is not a date (YYYY-MM-DD)");
                        if (*day < earliest || *day > today)
                            throw std::runtime_error(where + ": the date " + date +
                                                     " is out of range (1993-01-01 to today)");
                        if (!price.is_number() || !std::isfinite(price.get<double>()) ||
                            price.get<double>() < 0)
                            throw std::runtime_error(where + "." + date + ": the price " +
                                                     price.dump() +
                                                     " is not a number of zero or more");
                        // Rounding matters because a decimal price is rarely exact in binary: 0.29
                        // * 100.0 comes out just under 29, and a plain cast would store 28 cents.
                        archive[*day][column + offset] =
                            static_cast<std::int64_t>(std::llround(price.get<double>() * 100.0));
                        given[column + offset] = true;
                    }
                }
            }
        }
        const auto known = printingOf.find(uuid);
        if (known == printingOf.end()) {
            ++report.unknown;
            return;
        }
        // Without a dated price there is no span to replace, so the log is left alone and the
        // printing is not counted.
        if (archive.empty())
            return;
        const std::int64_t printing = known->second;
        const std::int64_t first = archive.begin()->first;
        const std::int64_t last = archive.rbegin()->first;

        // What the log held on each day of the archive's span, day by day, for the prices the
        // archive does not give.
        Prices held{};
        if (before.bindAll(printing, first).step())
            for (std::size_t i = 0; i < 4; ++i)
                held[i] = before.optI64(static_cast<int>(i));
        before.reset();
        // The logged rows are copied out before the delete below, because the merge still needs
        // them afterwards.
        Days logged;
        within.bindAll(printing, first, last);
        while (within.step())
            for (std::size_t i = 0; i < 4; ++i)
                logged[within.i64(0)][i] = within.optI64(static_cast<int>(i) + 1);
        within.reset();

        drop.bindAll(printing, first, last).run();
        drop.reset();
        Prices archived{};
        Prices written{};
        bool wrote = false;
        auto nextLogged = logged.begin();
        auto nextArchived = archive.begin();
        // Walks each day of the span, including those absent from both sources, carrying the last
        // known values along. With euro prices of 100, 100 and 120 cents on days 10, 11 and 13 and
        // nothing logged, rows are written for days 10 and 13 only.
        for (std::int64_t day = first; day <= last; ++day) {
            if (nextLogged != logged.end() && nextLogged->first == day)
                held = (nextLogged++)->second;
            if (nextArchived != archive.end() && nextArchived->first == day) {
                // A day may give only some of the four prices; the others keep the archive's value
                // from an earlier day.
                for (std::size_t i = 0; i < 4; ++i)
                    if (nextArchived->second[i])
                        archived[i] = nextArchived->second[i];
                ++nextArchived;
            }
            Prices now;
            // The archive wins from its first price in a column onwards. If its dollars begin two
            // days after its euros, those two days still take their dollars from the log.
            for (std::size_t i = 0; i < 4; ++i)
                now[i] = given[i] && archived[i] ? archived[i] : held[i];
            // The first day is written even if nothing changed, since the rows of the span are
            // gone and the comparison needs a start.
            if (wrote && now == written)
                continue;
            insert.bindAll(printing, day, now[0], now[1], now[2], now[3]).run();
            insert.reset();
            written = now;
            wrote = true;
            ++report.rows;
        }
        ++report.printings;
    });
    // The servers' value histories of past days are out of date.
    connection.exec("UPDATE catalogue_state SET history_version = history_version + 1");
    // The raised version and the new rows are committed together, so a reader never sees one
    // without the other.
    tx.commit();
    return report;
}

} // namespace lumora::catalogue

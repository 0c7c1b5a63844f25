/*
 * Measures how a year of logged prices weighs on the database file and on the server. A first
 * server run builds the database from a synthetic catalogue, with one registered user and that
 * user's owned printings. Once that run has ended, writeYear edits the SQLite file directly and
 * reports the size of the log. A second server then opens the same file, and the token from the
 * first run authorises the timed requests. The order matters, since the later steps rely on what
 * the earlier ones left in the file.
 */
#include "price_history_run.h"

#include "bench_client.h"
#include "sample_stats.h"
#include "server_run.h"
#include "synthetic_catalogue.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

constexpr int kPrintings = 110000;
constexpr int kOwned = 10000;
constexpr int kDays = 365;
// The model of the synthetic year: each day a quarter of the printings move (a step of up to
// 5 %, plain and foil together); the others keep yesterday's prices to the cent.
constexpr double kMovingShare = 0.25;

// Accepts SQLITE_ROW and SQLITE_DONE besides SQLITE_OK, so it serves sqlite3_step as well as
// prepare and exec. Call it straight after the SQLite call, because a later call on the connection
// can replace the message.
void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Returns the first column of the first row, or 0 when there is no row. A SUM over no rows is
// NULL, which also reads as 0.
std::int64_t scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db, sql);
    const int rc = sqlite3_step(stmt);
    const std::int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

struct YearReport {
    std::int64_t rows = 0;
    // In units of 1024 * 1024 bytes.
    double tableMb = 0;
    double seconds = 0;
};

// Writes what 364 daily refreshes would have logged before today's: the catalogue's prices as
// the first day's, then each day's moves, as the refresh logs them (a row only for a printing
// whose prices changed); the owned copies arrive over the year. The prices of the printings end
// as the last day's.
YearReport writeYear(const std::filesystem::path& file) {
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db, "open");
    // WAL has to be set before BEGIN, as SQLite cannot switch to it inside a transaction. The
    // single transaction spares a commit for each of roughly ten million inserts (110,000 * 0.25 *
    // 364).
    check(sqlite3_exec(db, "PRAGMA journal_mode = WAL; BEGIN", nullptr, nullptr, nullptr), db,
          "begin");
    // Days are whole numbers counted from the Unix epoch, in UTC. With kDays at 365, first is
    // today - 364, so first and today both belong to the year.
    const std::int64_t today = static_cast<std::int64_t>(std::time(nullptr)) / 86400;
    const std::int64_t first = today - kDays + 1;
    // In SQL % binds tighter than +, so a copy lands on first plus 0 to 359 days, depending on its
    // printing_id. The latest possible day is today - 5.
    const std::string shift = "UPDATE price_history SET day = " + std::to_string(first) +
                              "; UPDATE ownership_log SET day = " + std::to_string(first) +
                              " + printing_id % " + std::to_string(kDays - 5);
    check(sqlite3_exec(db, shift.c_str(), nullptr, nullptr, nullptr), db, "shift");

    // Prices are in cents, held as double for the arithmetic. A foil of 0 means that the printing
    // has no foil price.
    struct Price {
        std::int64_t id;
        double eur;
        double foil;
    };
    // The whole log is read into memory before the first insert, so the scan cannot run into rows
    // that the loop below adds to the same table.
    std::vector<Price> prices;
    sqlite3_stmt* read = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT printing_id, eur, COALESCE(eur_foil, 0) FROM price_history",
                             -1, &read, nullptr),
          db, "read");
    while (sqlite3_step(read) == SQLITE_ROW)
        prices.push_back({sqlite3_column_int64(read, 0), sqlite3_column_double(read, 1),
                          sqlite3_column_double(read, 2)});
    sqlite3_finalize(read);

    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO price_history (printing_id, day, eur, eur_foil) "
                             "VALUES (?, ?, ?, ?)",
                             -1, &insert, nullptr),
          db, "insert");
    // The fixed seed makes the moves repeat from run to run with the same standard library and the
    // same rows in the same order.
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::int64_t day = first + 1; day <= today; ++day) {
        for (Price& price : prices) {
            if (unit(random) >= kMovingShare)
                continue;
            // The factor lies between 0.95 and 1.05: a draw of 0.9 gives 1.04, which takes 200
            // cents to 208.
            const double step = 1.0 + (unit(random) - 0.5) * 0.1;
            // Rounding to whole cents pins low prices: 9 cents times 1.05 is 9.45 and rounds back
            // to 9. The floor of 1 keeps a price from reaching 0, which for foil would mean no
            // price.
            const double eur = std::max(1.0, std::round(price.eur * step));
            const double foil = price.foil > 0 ? std::max(1.0, std::round(price.foil * step)) : 0;
            if (eur == price.eur && foil == price.foil)
                continue;
            // The rounded price is kept, so the next day's step starts from it and the update of
            // printings below sees the last day's value.
            price.eur = eur;
            price.foil = foil;
            sqlite3_bind_int64(insert, 1, price.id);
            sqlite3_bind_int64(insert, 2, day);
            sqlite3_bind_int64(insert, 3, static_cast<std::int64_t>(eur));
            // Bindings survive sqlite3_reset, so a missing foil price must be bound as NULL or the
            // previous printing's value would be written again.
            if (foil > 0)
                sqlite3_bind_int64(insert, 4, static_cast<std::int64_t>(foil));
            else
                sqlite3_bind_null(insert, 4);
            check(sqlite3_step(insert), db, "insert");
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    sqlite3_stmt* update = nullptr;
    check(sqlite3_prepare_v2(db,
                             "UPDATE printings SET price_eur = ?, price_eur_foil = ? WHERE id = ?",
                             -1, &update, nullptr),
          db, "update");
    for (const Price& price : prices) {
        // The log holds cents but printings holds euros: 237 becomes 2.37.
        sqlite3_bind_double(update, 1, price.eur / 100.0);
        if (price.foil > 0)
            sqlite3_bind_double(update, 2, price.foil / 100.0);
        else
            sqlite3_bind_null(update, 2);
        sqlite3_bind_int64(update, 3, price.id);
        check(sqlite3_step(update), db, "update");
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    // The checkpoint has to follow COMMIT, as it cannot run within the open write transaction.
    // TRUNCATE moves the log's pages into the database file and empties the WAL file.
    check(sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
          db, "commit");
    YearReport report;
    report.rows = scalar(db, "SELECT COUNT(*) FROM price_history");
    // The table is its own primary-key index (WITHOUT ROWID).
    report.tableMb = static_cast<double>(scalar(db, "SELECT SUM(pgsize) FROM dbstat WHERE "
                                                    "name = 'price_history'")) /
                     (1024.0 * 1024.0);
    sqlite3_close(db);
    report.seconds = seconds(start);
    return report;
}

} // namespace

void measurePriceHistory(const std::filesystem::path& dir, const std::string& program) {
    const std::filesystem::path catalogue = dir / "history.json";
    // 33,000 cards share the 110,000 printings, so 11,000 of them get four and the others three.
    const auto printings = writeSyntheticCatalogue(catalogue, kPrintings * 3 / 10, kPrintings);
    const std::filesystem::path db = dir / "history.sqlite";
    std::string token;
    {
        // The inner scope ends this server before writeYear opens the same database file.
        ServerRun server({"--port", "0", "--db", db.string(), "--catalogue", catalogue.string()},
                         program);
        const auto target = Target::at(server.port());
        token = registerUser(target, "history@example.org");
        importOwned(target, token, printings, kOwned);
    }
    const YearReport year = writeYear(db);
    // One row a printing a day would be 40,150,000 rows. The first day's rows plus a quarter of
    // the printings on 364 days come to about 25 % of that.
    const double fullLog = static_cast<double>(kPrintings) * kDays;
    std::printf("\nprice history of %d printings over %d synthetic days (each day %.0f %% of them "
                "move):\n  price log %lld rows (%.0f %% of one row a printing a day), %.0f MiB "
                "(written by the benchmark in %.0f s)\n",
                kPrintings, kDays, kMovingShare * 100, static_cast<long long>(year.rows),
                100.0 * static_cast<double>(year.rows) / fullLog, year.tableMb, year.seconds);

    ServerRun server({"--port", "0", "--db", db.string(), "--catalogue-poll-ms", "0"}, program);
    const auto target = Target::at(server.port());
    const auto client = connect(target);
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    // The first value history after a start reads everything from the database's files.
    const auto coldStart = Clock::now();
    // Timed before the phases below, whose requests would warm the caches.
    const auto cold = client->Get("/api/v1/collection/value-history?days=365", auth);
    const double coldMs = seconds(coldStart) * 1000.0;
    // The result is empty when no response came, so it is tested before its status is read.
    if (!cold || cold->status != 200)
        throw std::runtime_error("the value history failed");

    const auto prices =
        runPhase(target, {server.pid()}, {}, token, "GET /printings/{id}/prices?days=365", 8, 50,
                 [](int c, int i) {
                     // The two primes scatter the requests over ids 1 to kPrintings: c = 1 and i =
                     // 2 give 1 + 217377 % 110000 = 107378.
                     const int id = 1 + (c * 7919 + i * 104729) % kPrintings;
                     return std::pair<std::string, httplib::Params>{
                         "/api/v1/printings/" + std::to_string(id) + "/prices", {{"days", "365"}}};
                 });
    const auto value =
        runPhase(target, {server.pid()}, {}, token,
                 "GET /collection/value-history?days=365 (10,000 owned)", 8, 5, [](int, int) {
                     return std::pair<std::string, httplib::Params>{
                         "/api/v1/collection/value-history", {{"days", "365"}}};
                 });
    printPhase(prices);
    printPhase(value);
    // The targets are printed beside the figures; missing one does not raise an error.
    std::printf("  server CPU: prices %.2f ms/request [target: <= 2 ms], value history %.1f "
                "ms/request [target: <= 50 ms]; the first value history after the start took "
                "%.0f ms\n",
                prices.cpuPerRequestMs, value.cpuPerRequestMs, coldMs);
}

} // namespace bench

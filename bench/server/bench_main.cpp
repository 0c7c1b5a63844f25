// Measures lumora-server on synthetic catalogues: the card list under 8 concurrent clients at
// three catalogue sizes, every read endpoint of the collection screens at the middle size (latency
// and the server's CPU per request), the server's memory, a 10,000-line import, cold start with
// the demo catalogue, a catalogue refresh of 110,000 printings while a server runs, a year of
// price history, and the check and availability of decks.
//
//   lumora-server-bench [--server PATH] [--sizes 10000,100000,300000]
//                       [--only history|refresh|import|decks]
//                       [--postgres URI]
//
// --server measures another lumora-server binary (for example one built before a change).
// --postgres names a PostgreSQL server whose role may create databases: the refresh and the CSV
// import are measured there too, each on a database the benchmark creates and drops
// (scripts/bench-server.sh starts a throw-away server for it).
#include "bench_client.h"
#include "postgres_admin.h"
#include "price_history_run.h"
#include "sample_stats.h"
#include "server_run.h"
#include "synthetic_catalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using bench::Clock;
using bench::seconds;

namespace {

// Every catalogue has 10 printings for 3 cards, like the middle one: 30,000 cards and 100,000
// printings, of which the account owns 10,000.
constexpr int kFullSize = 100000;
constexpr int kMaxOwned = 10000;
// The same number as the --threads value that measureSize passes to the server.
constexpr int kClients = 8;

// A "Key: 123 kB" line of a /proc file, in MiB.
double procKb(const std::string& file, const char* key) {
    std::ifstream in(file);
    std::string line;
    const std::size_t length = std::strlen(key);
    // The colon must follow the key directly, so a longer key that merely begins with the same
    // letters does not match. std::stod skips the blanks and stops at the unit: \"VmRSS:   20480
    // kB\" gives 20.0.
    while (std::getline(in, line))
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
            return std::stod(line.substr(length + 1)) / 1024.0;
    // A missing file and a missing key both end up as 0, so a 0 in the report can mean that the
    // figure was not available.
    return 0;
}

// Resident memory includes pages shared with other processes, such as mapped libraries; private
// memory counts just the pages that this process alone has mapped.
struct Memory {
    double residentMb = 0;
    double privateMb = 0;
};

Memory memoryOf(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid);
    return {procKb(base + "/status", "VmRSS"), procKb(base + "/smaps_rollup", "Private_Clean") +
                                                   procKb(base + "/smaps_rollup", "Private_Dirty")};
}

using bench::cardListRequest;
using bench::PhaseResult;
using bench::printPhase;

// Narrows bench::runPhase to this benchmark's case: plain HTTP straight to one server, a fixed
// number of clients and no other processes, so otherCpuPerRequestMs stays 0.
PhaseResult runPhase(const bench::ServerRun& server, const std::string& token,
                     const std::string& name, int perClient, const bench::RequestFor& request) {
    return bench::runPhase(bench::Target::at(server.port()), {server.pid()}, {}, token, name,
                           kClients, perClient, request);
}

const char* sortOf(int i) {
    static const char* sorts[] = {"name", "cmc", "price_eur"};
    return sorts[i % 3];
}

// Cycles through pages 1 to 5, shifted by the client number: client 3's request 4 asks for page 1
// + 7 % 5 = 3.
std::string pageOf(int c, int i) {
    return std::to_string(1 + (c + i) % 5);
}

// What the growth table at the end of the run needs from one catalogue size; cardList holds the
// measured card-list phase, not the warm-up.
struct SizeResult {
    int printings = 0;
    int cards = 0;
    double readySeconds = 0;
    PhaseResult cardList;
    Memory memory;
};

// Writes a catalogue, starts a server on a new database, registers an account, imports its
// collection and then runs the phases, in that order because each step needs the one before.
// `slowest` is read and raised, so one variable passed to successive calls ends up with the
// maximum over all sizes.
SizeResult measureSize(const fs::path& dir, const std::string& program, int printingCount,
                       bool everyEndpoint, double& slowest) {
    const int cardCount = printingCount * 3 / 10;
    // A tenth of the printings, up to the cap: 10,000 printings give 1,000 owned, while 100,000
    // and 300,000 both give 10,000.
    const int owned = std::min(kMaxOwned, printingCount / 10);
    const fs::path catalogue = dir / ("catalogue-" + std::to_string(printingCount) + ".json");
    auto start = Clock::now();
    const auto printings = bench::writeSyntheticCatalogue(catalogue, cardCount, printingCount);
    std::printf("\n%d printings, %d cards, %d owned (catalogue written in %.1f s)\n", printingCount,
                cardCount, owned, seconds(start));
    SizeResult size{printingCount, cardCount, 0, {}, {}};
    // Port 0 leaves the choice of a free port to the system, which is why the target is built from
    // server.port() afterwards.
    bench::ServerRun server(
        {"--port", "0", "--db",
         (dir / ("bench-" + std::to_string(printingCount) + ".sqlite")).string(), "--catalogue",
         catalogue.string(), "--threads", "8"},
        program);
    size.readySeconds = server.secondsToReady();
    const auto target = bench::Target::at(server.port());
    const std::string token = bench::registerUser(target, "bench@example.org");
    const double importSeconds = bench::importOwned(target, token, printings, owned);
    std::printf("  server ready (catalogue loaded) in %.1f s; import of %d lines %.2f s\n",
                size.readySeconds, owned, importSeconds);

    // A first short round fills the page cache and the statement caches; it counts for the
    // slowest request but not for the card-list figures.
    std::vector<PhaseResult> phases;
    // Has to stay the first entry: the card-list result is taken from phases[1] below.
    phases.push_back(runPhase(server, token, "(warm-up) GET /cards", 10, cardListRequest));
    // 150 requests from each of 8 clients, 1200 latencies in all, so about 12 of them lie above
    // the 99th percentile.
    phases.push_back(
        runPhase(server, token, "GET /cards search + colours + sort", 150, cardListRequest));
    if (everyEndpoint) {
        phases.push_back(runPhase(server, token, "GET /cards rarity + sort", 40, [](int c, int i) {
            static const char* rarities[] = {"mythic", "rare", "uncommon", "common"};
            return std::pair<std::string, httplib::Params>{
                "/api/v1/cards",
                {{"rarity", rarities[(c + i) % 4]}, {"sort", sortOf(i)}, {"page", pageOf(c, i)}}};
        }));
        // Sort changes with i % 3 and direction with i % 2, so six successive requests of a client
        // cover each combination once.
        phases.push_back(runPhase(server, token, "GET /cards owned=1 + sort", 40, [](int c, int i) {
            return std::pair<std::string, httplib::Params>{"/api/v1/cards",
                                                           {{"owned", "1"},
                                                            {"sort", sortOf(i)},
                                                            {"direction", i % 2 ? "desc" : "asc"},
                                                            {"page", pageOf(c, i)}}};
        }));
        phases.push_back(
            runPhase(server, token, "GET /cards format_legal + sort", 40, [](int c, int i) {
                // Format and sort both follow i % 3, so they form three fixed pairs: modern with
                // cmc, standard with price_eur and commander with name.
                static const char* formats[] = {"modern", "standard", "commander"};
                return std::pair<std::string, httplib::Params>{"/api/v1/cards",
                                                               {{"format_legal", formats[i % 3]},
                                                                {"sort", sortOf(i + 1)},
                                                                {"page", pageOf(c, i)}}};
            }));
        // With no filter to narrow the result, the sort has the whole catalogue to order.
        phases.push_back(
            runPhase(server, token, "GET /cards unfiltered, price/cmc sort", 40, [](int c, int i) {
                return std::pair<std::string, httplib::Params>{
                    "/api/v1/cards",
                    {{"sort", i % 2 ? "price_eur" : "cmc"},
                     {"direction", i % 3 ? "asc" : "desc"},
                     {"page", pageOf(c, i)}}};
            }));
        phases.push_back(runPhase(server, token, "GET /cards/stats", 40, [](int, int) {
            return std::pair<std::string, httplib::Params>{"/api/v1/cards/stats", {}};
        }));
        phases.push_back(runPhase(server, token, "GET /collection/recent", 40, [](int, int) {
            return std::pair<std::string, httplib::Params>{"/api/v1/collection/recent", {}};
        }));
        // 10 requests per client instead of 40, because each one asks for an export of the
        // collection rather than a single page.
        phases.push_back(runPhase(
            server, token, "GET /collection/export (" + std::to_string(owned) + " owned)", 10,
            [](int, int) {
                return std::pair<std::string, httplib::Params>{"/api/v1/collection/export", {}};
            }));
    }
    // Results are printed after the last phase has finished, so the lines for one size appear
    // together.
    for (const PhaseResult& phase : phases) {
        printPhase(phase);
        slowest = std::max(slowest, bench::percentile(phase.latencies, 1.0));
    }
    size.cardList = phases[1];
    // Read while `server` is still in scope, since the /proc entries exist only as long as the
    // process does.
    size.memory = memoryOf(server.pid());
    std::printf("  server memory after the run: resident (VmRSS) %.1f MiB, private %.1f MiB\n",
                size.memory.residentMb, size.memory.privateMb);
    return size;
}

// Each of the three runs gets a database file of its own, so each one has to load the catalogue.
// They are printed separately rather than averaged, which keeps an outlier visible.
void measureColdStart(const fs::path& dir, const std::string& program) {
    std::printf("\ncold start with the demo catalogue (empty database until listening):");
    for (int run = 0; run < 3; ++run) {
        const fs::path db = dir / ("cold-" + std::to_string(run) + ".sqlite");
        bench::ServerRun server(
            {"--port", "0", "--db", db.string(), "--catalogue", LUMORA_CATALOGUE_DIR}, program);
        std::printf(" %.2f s", server.secondsToReady());
    }
    // Reopens the database that the first cold run filled and passes no --catalogue, so the
    // difference from the cold figures is the cost of loading the catalogue.
    bench::ServerRun warm({"--port", "0", "--db", (dir / "cold-0.sqlite").string()}, program);
    std::printf("\nwarm start (catalogue already loaded): %.2f s\n", warm.secondsToReady());
}

// `refresh-catalogue` with a bulk file of 110,000 printings, all of them known and every one's
// price changed, and one new card, while a server answers from the database: the command's time and
// peak memory, the server's memory before and after, and how long the server took to list the
// new card (its poll and the index it builds beside the one in use). `db` is a SQLite file or a
// PostgreSQL database's URI; `store` names it in the figures.
void measureRefresh(const fs::path& dir, const std::string& program, const std::string& db,
                    const char* store) {
    constexpr int kPrintings = 110000;
    const fs::path first = dir / "refresh-first.json";
    if (!fs::exists(first))
        bench::writeSyntheticCatalogue(first, kPrintings * 3 / 10, kPrintings);
    bench::ServerRun server({"--port", "0", "--db", db, "--catalogue", first.string()}, program);
    const auto target = bench::Target::at(server.port());
    const std::string token = bench::registerUser(target, "refresh@example.org");
    const Memory memoryBefore = memoryOf(server.pid());

    // The next day's file: every price 5 % up, and one more card at its end.
    const fs::path next = dir / "refresh-next.json";
    if (!fs::exists(next)) {
        bench::writeSyntheticCatalogue(next, kPrintings * 3 / 10, kPrintings, 1.05);
        std::ifstream in(next, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        text.erase(text.find_last_of(']'));
        text += R"(,{"object":"card","id":"refresh-new","oracle_id":"refresh-new","name":)"
                R"("Refreshed Newcomer","lang":"en","set":"new","set_name":"New",)"
                R"("collector_number":"1","rarity":"rare","type_line":"Creature"}])";
        std::ofstream(next, std::ios::binary) << text;
    }
    // Clients asking for card lists all along, as users would: their latencies before the
    // refresh and while it runs and the servers swap catalogues.
    struct Sample {
        double at;
        double ms;
    };
    std::atomic<bool> stop{false};
    const auto origin = Clock::now();
    std::vector<std::vector<Sample>> samples(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            const auto connection = bench::connect(target);
            const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
            for (int i = 0; !stop.load(); ++i) {
                const auto [path, params] = bench::cardListRequest(c, i);
                const auto sent = Clock::now();
                const auto answer = connection->Get(path, params, headers);
                if (answer && answer->status == 200)
                    samples[static_cast<std::size_t>(c)].push_back(
                        {seconds(origin), seconds(sent) * 1000.0});
            }
        });
    usleep(4000000);

    const std::string dbArgument = db;
    const std::string file = next.string();
    std::vector<char*> argv = {
        const_cast<char*>(program.c_str()), const_cast<char*>("refresh-catalogue"),
        const_cast<char*>("--db"),          const_cast<char*>(dbArgument.c_str()),
        const_cast<char*>(file.c_str()),    nullptr};
    const auto start = Clock::now();
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    // The peak as the child's own memory map saw it (VmHWM), read while it runs: the rusage of
    // a spawned child also counts the parent's memory from before its exec.
    int status = 0;
    double peakMb = 0;
    for (;;) {
        peakMb = std::max(peakMb, procKb("/proc/" + std::to_string(child) + "/status", "VmHWM"));
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0)
            throw std::runtime_error("lost the refresh process");
        usleep(20000);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the refresh failed");
    const double refreshSeconds = seconds(start);

    const auto client = bench::connect(target);
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    bool listed = false;
    while (!listed && seconds(start) < 120) {
        const auto answer = client->Get("/api/v1/cards?search=Refreshed%20Newcomer", auth);
        listed = answer && answer->status == 200 &&
                 answer->body.find("Refreshed Newcomer") != std::string::npos;
        if (!listed)
            usleep(50000);
    }
    const double listedAfter = seconds(start);
    usleep(500000);
    stop = true;
    for (std::thread& client : clients)
        client.join();
    const double startedAt = std::chrono::duration<double>(start - origin).count();
    std::vector<double> before;
    std::vector<double> during;
    for (const auto& list : samples)
        for (const Sample& sample : list)
            (sample.at < startedAt ? before : during).push_back(sample.ms);
    const Memory after = memoryOf(server.pid());
    std::printf(
        "\ncatalogue refresh of %d printings (%s; each one's price changed, one card added) "
        "while a server runs:\n  refresh-catalogue %.1f s, peak resident memory %.0f MiB "
        "[target: <= 60 s, <= +500 MB]\n  the server listed the new card %s%.1f s after "
        "the refresh began; its memory %.0f MiB resident before, %.0f MiB after\n",
        kPrintings, store, refreshSeconds, peakMb, listed ? "" : "NOT within ", listedAfter,
        memoryBefore.residentMb, after.residentMb);
    std::printf("  GET /cards (%d clients all along): p50 %.1f ms, p99 %.1f ms over %zu requests "
                "before; p50 %.1f ms, p99 %.1f ms over %zu during the refresh and the swap "
                "[target: p99 +10 ms at most]: %+.1f ms\n",
                kClients, bench::percentile(before, 0.5), bench::percentile(before, 0.99),
                before.size(), bench::percentile(during, 0.5), bench::percentile(during, 0.99),
                during.size(), bench::percentile(during, 0.99) - bench::percentile(before, 0.99));
}

// The benchmark's files go when it ends, unless LUMORA_BENCH_KEEP is set (to look at them).
// A tracker's CSV export of 100,000 lines (name, set, number, condition, language, finish) sent
// as the file itself: the preview (`dry_run=1`) and then the import, each one's time on loopback
// and the server's CPU for it, and how far the server's resident memory rose above its idle
// figure (its peak, VmHWM).
void measureCsvImport(const fs::path& dir, const std::string& program, const std::string& database,
                      const char* label) {
    constexpr int kLines = 100000;
    const fs::path catalogue = dir / "csv-catalogue.json";
    const auto printings = bench::writeSyntheticCatalogue(catalogue, kFullSize * 3 / 10, kFullSize);
    const std::vector<std::string> arguments = {"--port", "0",           "--db",
                                                database, "--catalogue", catalogue.string()};
    std::string token;
    static const char* conditions[] = {"NM", "Near Mint", "LP", "EX", "MP"};
    static const char* languages[] = {"English", "German", "FR", "ja", "Italian"};
    std::string csv = "Count,Name,Set Code,Collector Number,Condition,Language,Foil\r\n";
    for (int i = 0; i < kLines; ++i) {
        const auto& p = printings[static_cast<std::size_t>(i * 7919) % printings.size()];
        csv += std::to_string(1 + i % 4) + ",\"" + p.name + "\"," + p.set + "," + p.number + "," +
               conditions[i % 5] + "," + languages[i % 5] + "," + (i % 6 ? "" : "foil") + "\r\n";
    }
    std::printf("\nimport of a %d-line CSV file (%.1f MB) sent as it is, each on a server started "
                "afresh (%s):\n",
                kLines, static_cast<double>(csv.size()) / 1e6, label);
    for (const bool preview : {true, false}) {
        bench::ServerRun server(arguments, program);
        const auto target = bench::Target::at(server.port());
        if (token.empty())
            token = bench::registerUser(target, "csv@example.org");
        const double idleMb = procKb("/proc/" + std::to_string(server.pid()) + "/status", "VmRSS");
        const auto client = bench::connect(target, 300);
        const double cpuBefore = bench::cpuMs(server.pid());
        const auto start = Clock::now();
        const auto answer = client->Post(preview ? "/api/v1/collection/import?dry_run=1"
                                                 : "/api/v1/collection/import",
                                         {{"Authorization", "Bearer " + token}}, csv, "text/csv");
        const double took = seconds(start);
        const double cpu = bench::cpuMs(server.pid()) - cpuBefore;
        if (!answer || answer->status != 200)
            throw std::runtime_error("the CSV import failed");
        const auto body = nlohmann::json::parse(answer->body);
        const std::size_t skipped =
            preview ? body["summary"]["skipped"].get<std::size_t>() : body["skipped"].size();
        const double peakMb = procKb("/proc/" + std::to_string(server.pid()) + "/status", "VmHWM");
        std::printf("  %s %.2f s, server CPU %.2f s [target: <= 3 s]; %zu lines skipped, answer "
                    "%.1f MB; resident memory %.0f MiB idle, peak %.0f MiB: +%.0f MiB = +%.0f MB "
                    "[target: <= +200 MB]\n",
                    preview ? "preview (dry_run=1)" : "import             ", took, cpu / 1000.0,
                    skipped, static_cast<double>(answer->body.size()) / 1e6, idleMb, peakMb,
                    peakMb - idleMb, (peakMb - idleMb) * 1.048576);
    }
}

// The refresh on SQLite, and on PostgreSQL when a server is given: on a database of its own,
// created for the run and dropped after it.
void measureRefreshes(const fs::path& dir, const std::string& program,
                      const std::string& postgres) {
    measureRefresh(dir, program, (dir / "refresh.sqlite").string(), "SQLite");
    if (postgres.empty())
        return;
    const std::string database = "lumora_bench_refresh_" + std::to_string(getpid());
    bench::executeSql(postgres, "CREATE DATABASE " + database);
    try {
        measureRefresh(dir, program, bench::withDatabase(postgres, database), "PostgreSQL");
    } catch (...) {
        bench::executeSql(postgres, "DROP DATABASE " + database);
        throw;
    }
    bench::executeSql(postgres, "DROP DATABASE " + database);
}

// 50 decks of 100 cards (each card once, some owned) for a user with 10,000 owned printings of
// the catalogue of 100,000: one deck's check against its format and its availability in the
// collection (8 clients, p50 / p99 and the server's CPU per request), and adding a card to a
// deck, one client after the other (the answer is the whole deck, as the editor shows it).
void measureDecks(const fs::path& dir, const std::string& program) {
    constexpr int kDecks = 50;
    constexpr int kDeckCards = 100;
    const fs::path catalogue = dir / "decks-catalogue.json";
    const auto printings = bench::writeSyntheticCatalogue(catalogue, kFullSize * 3 / 10, kFullSize);
    bench::ServerRun server({"--port", "0", "--db", (dir / "decks.sqlite").string(), "--catalogue",
                             catalogue.string(), "--threads", "8"},
                            program);
    const auto target = bench::Target::at(server.port());
    const std::string token = bench::registerUser(target, "decks@example.org");
    bench::importOwned(target, token, printings, kMaxOwned);
    const auto client = bench::connect(target, 120);
    const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
    std::vector<std::int64_t> decks;
    for (int d = 0; d < kDecks; ++d) {
        std::string list = "Commander\n";
        std::set<std::string> names;
        for (int k = 0; names.size() < kDeckCards; ++k) {
            const auto& p = printings[static_cast<std::size_t>((d * 7919 + k * 104729) %
                                                               static_cast<int>(printings.size()))];
            if (names.insert(p.name).second)
                list += "1 " + p.name + (names.size() == 1 ? "\nDeck\n" : "\n");
        }
        const auto answer = client->Post(
            "/api/v1/decks/import", auth,
            nlohmann::json{{"text", list}, {"format", "commander"}}.dump(), "application/json");
        if (!answer || answer->status != 201)
            throw std::runtime_error("a deck could not be imported");
        decks.push_back(nlohmann::json::parse(answer->body)["deck"]["id"].get<std::int64_t>());
    }
    std::printf("\n%d decks of %d cards, %d owned printings:\n", kDecks, kDeckCards, kMaxOwned);
    const auto deckPath = [&](int c, int i, const char* what) {
        return std::pair<std::string, httplib::Params>{
            "/api/v1/decks/" +
                std::to_string(decks[static_cast<std::size_t>(c + i) % decks.size()]) + what,
            {}};
    };
    runPhase(server, token, "(warm-up) validate", 5,
             [&](int c, int i) { return deckPath(c, i, "/validate"); });
    const PhaseResult validate =
        runPhase(server, token, "GET /decks/{id}/validate", 60,
                 [&](int c, int i) { return deckPath(c, i, "/validate"); });
    const PhaseResult availability =
        runPhase(server, token, "GET /decks/{id}/availability", 60,
                 [&](int c, int i) { return deckPath(c, i, "/availability"); });
    const PhaseResult list = runPhase(server, token, "GET /decks (50 decks)", 20, [](int, int) {
        return std::pair<std::string, httplib::Params>{"/api/v1/decks", {}};
    });
    std::printf("  %-30s p50 %5.1f ms  p99 %5.1f ms  server CPU %.2f ms/request  %d failed\n",
                list.name.c_str(), bench::percentile(list.latencies, 0.5),
                bench::percentile(list.latencies, 0.99), list.cpuPerRequestMs, list.failures);
    for (const PhaseResult* phase : {&validate, &availability})
        std::printf("  %-30s p50 %5.1f ms  p99 %5.1f ms  server CPU %.2f ms/request [target: <= 5 "
                    "ms]  %d failed\n",
                    phase->name.c_str(), bench::percentile(phase->latencies, 0.5),
                    bench::percentile(phase->latencies, 0.99), phase->cpuPerRequestMs,
                    phase->failures);

    // One card added at a time to the first deck's cards considered, answered with the deck.
    std::vector<double> adds;
    const std::string cards = "/api/v1/decks/" + std::to_string(decks.front()) + "/cards";
    const double cpuBefore = bench::cpuMs(server.pid());
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        const auto answer = client->Post(
            cards, auth,
            nlohmann::json{{"card_id", 1 + i}, {"quantity", 1}, {"board", "maybe"}}.dump(),
            "application/json");
        adds.push_back(seconds(start) * 1000.0);
        if (!answer || answer->status != 201)
            throw std::runtime_error("a card could not be added to a deck");
    }
    std::printf("  %-30s p50 %5.1f ms  p99 %5.1f ms  server CPU %.2f ms/request (one client, the "
                "whole deck answered)\n",
                "POST /decks/{id}/cards", bench::percentile(adds, 0.5),
                bench::percentile(adds, 0.99), (bench::cpuMs(server.pid()) - cpuBefore) / 200.0);
}

// The CSV import on SQLite, and on PostgreSQL when a server is given (a database of its own).
void measureCsvImports(const fs::path& dir, const std::string& program,
                       const std::string& postgres) {
    measureCsvImport(dir, program, (dir / "csv.sqlite").string(), "SQLite");
    if (postgres.empty())
        return;
    const std::string database = "lumora_bench_import_" + std::to_string(getpid());
    bench::executeSql(postgres, "CREATE DATABASE " + database);
    try {
        measureCsvImport(dir, program, bench::withDatabase(postgres, database), "PostgreSQL");
    } catch (...) {
        bench::executeSql(postgres, "DROP DATABASE " + database);
        throw;
    }
    bench::executeSql(postgres, "DROP DATABASE " + database);
}

void removeFiles(const fs::path& dir) {
    if (std::getenv("LUMORA_BENCH_KEEP")) {
        std::printf("files kept in %s\n", dir.c_str());
        return;
    }
    fs::remove_all(dir);
}

} // namespace

int main(int argc, char** argv) {
    std::string program = LUMORA_SERVER_BIN;
    std::vector<int> sizes = {10000, kFullSize, 300000};
    // One part alone: "history", "refresh", "import" or "decks".
    std::string only;
    // A PostgreSQL server whose role may create databases: the refresh is measured there too.
    std::string postgres;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--server") {
            program = argv[i + 1];
        } else if (option == "--only") {
            only = argv[i + 1];
        } else if (option == "--postgres") {
            postgres = argv[i + 1];
        } else if (option == "--sizes") {
            sizes.clear();
            std::istringstream list(argv[i + 1]);
            for (std::string item; std::getline(list, item, ',');)
                sizes.push_back(std::stoi(item));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--server PATH] [--sizes N,N,...] [--only PART] "
                         "[--postgres URI]\n",
                         argv[0]);
            return 2;
        }
    }
    const fs::path dir = fs::temp_directory_path() / ("lumora-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    try {
        std::printf("server: %s\n%d clients in every phase\n", program.c_str(), kClients);
        if (only == "history" || only == "refresh" || only == "import" || only == "decks") {
            if (only == "history")
                bench::measurePriceHistory(dir, program);
            else if (only == "decks")
                measureDecks(dir, program);
            else if (only == "import")
                measureCsvImports(dir, program, postgres);
            else
                measureRefreshes(dir, program, postgres);
            removeFiles(dir);
            return 0;
        }
        std::vector<SizeResult> results;
        double slowest = 0;
        for (int size : sizes) {
            results.push_back(measureSize(dir, program, size, size == kFullSize, slowest));
            for (const char* kind : {"bench-", "catalogue-"})
                fs::remove(dir /
                           (kind + std::to_string(size) + (*kind == 'b' ? ".sqlite" : ".json")));
        }
        std::printf("\ngrowth of GET /cards (search + colours + sort) with the catalogue:\n");
        for (const SizeResult& size : results)
            std::printf("  %7d printings / %6d cards: p50 %6.1f ms  p99 %6.1f ms  CPU %5.2f "
                        "ms/req  %4.0f req/s  start %5.1f s  memory %.0f MiB resident, %.0f MiB "
                        "private\n",
                        size.printings, size.cards, bench::percentile(size.cardList.latencies, 0.5),
                        bench::percentile(size.cardList.latencies, 0.99),
                        size.cardList.cpuPerRequestMs, size.cardList.requestsPerSecond,
                        size.readySeconds, size.memory.residentMb, size.memory.privateMb);
        std::printf("slowest request of the whole run: %.1f ms\n", slowest);
        measureColdStart(dir, program);
        measureCsvImports(dir, program, postgres);
        measureDecks(dir, program);
        measureRefreshes(dir, program, postgres);
        bench::measurePriceHistory(dir, program);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        removeFiles(dir);
        return 1;
    }
    removeFiles(dir);
    return 0;
}

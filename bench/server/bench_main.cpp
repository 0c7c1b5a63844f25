// Measures lumora-server on a synthetic catalogue: card-list latency under 8 concurrent
// clients, a 10,000-line import, and cold start with the demo catalogue.
#include "sample_stats.h"
#include "server_run.h"
#include "synthetic_catalogue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCards = 30000;
constexpr int kPrintings = 100000;
constexpr int kOwned = 10000;
constexpr int kClients = 8;
constexpr int kRequestsPerClient = 150;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::string registerUser(int port) {
    httplib::Client client("127.0.0.1", port);
    const nlohmann::json body = {{"name", "Bench"},
                                 {"email", "bench@example.org"},
                                 {"password", "benchmark-1"},
                                 {"password_confirmation", "benchmark-1"}};
    const auto result = client.Post("/api/v1/auth/register", body.dump(), "application/json");
    if (!result || result->status != 201)
        throw std::runtime_error("registration failed");
    return nlohmann::json::parse(result->body)["token"];
}

void measureImport(int port, const std::string& token,
                   const std::vector<bench::SyntheticPrinting>& printings) {
    std::string text;
    for (int i = 0; i < kOwned; ++i) {
        const auto& p = printings[static_cast<std::size_t>(i) * printings.size() / kOwned];
        text += "1 " + p.name + " (" + p.set + ") " + p.number + "\n";
    }
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(180, 0);
    const auto start = Clock::now();
    const auto result =
        client.Post("/api/v1/collection/import", {{"Authorization", "Bearer " + token}},
                    nlohmann::json{{"text", text}}.dump(), "application/json");
    const double took = seconds(start);
    if (!result || result->status != 200)
        throw std::runtime_error("import failed");
    const auto answer = nlohmann::json::parse(result->body);
    std::printf("import of %d lines: %.2f s (imported %d, skipped %zu)\n", kOwned, took,
                answer["imported"].get<int>(), answer["skipped"].size());
}

void measureCardList(int port, const std::string& token) {
    const std::vector<std::string> searches = {"dragon", "of ash",    "golem", "ancient",
                                               "titan",  "spirit of", "noble", "iron"};
    const std::vector<std::string> colours = {"R", "U,B", "G", "W", "B,R", "U"};
    std::vector<std::vector<double>> latencies(kClients);
    std::atomic<int> failures = 0;
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
            for (int i = 0; i < kRequestsPerClient; ++i) {
                const httplib::Params params = {
                    {"search", searches[static_cast<std::size_t>(c + i) % searches.size()]},
                    {"colors", colours[static_cast<std::size_t>(i) % colours.size()]},
                    {"sort", i % 2 ? "price_eur" : "name"},
                    {"direction", i % 3 ? "asc" : "desc"},
                    {"page", "1"},
                    {"per_page", "20"}};
                const auto sent = Clock::now();
                const auto result = client.Get("/api/v1/cards", params, headers);
                latencies[static_cast<std::size_t>(c)].push_back(seconds(sent) * 1000.0);
                if (!result || result->status != 200)
                    ++failures;
            }
        });
    }
    for (auto& thread : clients)
        thread.join();
    const double wall = seconds(start);
    std::vector<double> all;
    for (const auto& list : latencies)
        all.insert(all.end(), list.begin(), list.end());
    std::printf("GET /cards (search + colours + sort), %d clients, %zu requests, %d failed:\n"
                "  p50 %.1f ms, p99 %.1f ms, max %.1f ms, %.0f requests/s\n",
                kClients, all.size(), failures.load(), bench::percentile(all, 0.5),
                bench::percentile(all, 0.99), bench::percentile(all, 1.0),
                static_cast<double>(all.size()) / wall);
}

void measureColdStart(const fs::path& dir) {
    std::printf("cold start with the demo catalogue (empty database until listening):");
    for (int run = 0; run < 3; ++run) {
        const fs::path db = dir / ("cold-" + std::to_string(run) + ".sqlite");
        bench::ServerRun server(
            {"--port", "0", "--db", db.string(), "--catalogue", LUMORA_CATALOGUE_DIR});
        std::printf(" %.2f s", server.secondsToReady());
    }
    bench::ServerRun warm({"--port", "0", "--db", (dir / "cold-0.sqlite").string()});
    std::printf("\nwarm start (catalogue already loaded): %.2f s\n", warm.secondsToReady());
}

} // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("lumora-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    try {
        auto start = Clock::now();
        const auto printings =
            bench::writeSyntheticCatalogue(dir / "catalogue.json", kCards, kPrintings);
        std::printf("synthetic catalogue: %d cards, %zu printings written in %.1f s\n", kCards,
                    printings.size(), seconds(start));
        {
            bench::ServerRun server({"--port", "0", "--db", (dir / "bench.sqlite").string(),
                                     "--catalogue", (dir / "catalogue.json").string(), "--threads",
                                     "8"});
            std::printf("server ready (catalogue loaded) in %.1f s\n", server.secondsToReady());
            const std::string token = registerUser(server.port());
            measureImport(server.port(), token, printings);
            measureCardList(server.port(), token);
        }
        measureColdStart(dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        fs::remove_all(dir);
        return 1;
    }
    fs::remove_all(dir);
    return 0;
}

/*
 * Loads an HTTP server from several threads and works out the time and CPU each request costs.
 * registerUser() gives the bearer token that importOwned() and runPhase() send, so it comes first;
 * importOwned() fills the account, and cardListRequest() is one source of requests for a phase.
 * CPU use is the difference of two readings from /proc, which ties the code to Linux. A failed
 * setup step throws, whereas a failed request in a phase is only counted.
 */
#include "bench_client.h"

#include "sample_stats.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace bench {

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

std::unique_ptr<httplib::Client> connect(const Target& target, int timeoutSeconds) {
    const std::string scheme = target.caFile.empty() ? "http://" : "https://";
    auto client =
        std::make_unique<httplib::Client>(scheme + target.host + ":" + std::to_string(target.port));
    if (!target.caFile.empty()) {
        client->set_ca_cert_path(target.caFile.c_str());
        client->enable_server_certificate_verification(true);
    }
    // While the server keeps the connection open it is reused, so later requests do not pay for
    // connecting or a TLS handshake again.
    client->set_keep_alive(true);
    // As the app's connections: a request's body is not held back behind its headers.
    client->set_tcp_nodelay(true);
    client->set_read_timeout(timeoutSeconds, 0);
    return client;
}

// Covers the process's own threads, not its child processes; 0 when the process is gone.
double cpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    // Fields after the command name (which may hold blanks) start after the last ')'.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    // The pid and the name were skipped, so counting starts at 3; fields 14 and 15 are user and
    // system time in clock ticks.
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    // At 100 ticks a second, 250 ticks are 2500 ms and one tick is 10 ms, so a short phase gives a
    // coarse figure.
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double cpuMs(const std::vector<pid_t>& pids) {
    double total = 0;
    for (pid_t pid : pids)
        total += cpuMs(pid);
    return total;
}

// A snapshot of the parent and its direct children; grandchildren and children started later are
// not in it. The parent comes first, whether or not it is running.
std::vector<pid_t> processAndChildren(pid_t parent) {
    std::vector<pid_t> found = {parent};
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line) || line.rfind(')') == std::string::npos)
            continue;
        // After the command name: state, then the parent's pid.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string state;
        pid_t ppid = 0;
        if (fields >> state >> ppid && ppid == parent)
            found.push_back(static_cast<pid_t>(std::stoi(pid)));
    }
    return found;
}

PhaseResult runPhase(const Target& target, const std::vector<pid_t>& servers,
                     const std::vector<pid_t>& others, const std::string& token,
                     const std::string& name, int clients, int perClient,
                     const RequestFor& request) {
    PhaseResult result{name, {}, 0, 0, 0, 0};
    // Each thread appends to a list of its own, so no lock is needed; the outer vector keeps its
    // size while they run.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<int> failures = 0;
    // The same pids are read again after the join, so they must live through the phase: one that
    // has ended reads as 0 then.
    const double cpuBefore = cpuMs(servers);
    const double otherBefore = cpuMs(others);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            const auto client = connect(target);
            const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
            for (int i = 0; i < perClient; ++i) {
                // The client threads call `request` concurrently, so it must not change shared
                // state without a lock.
                const auto [path, params] = request(c, i);
                const auto sent = Clock::now();
                const auto answer = client->Get(path, params, headers);
                // Failed requests are timed too and stay in the latencies.
                latencies[static_cast<std::size_t>(c)].push_back(seconds(sent) * 1000.0);
                if (!answer || answer->status != 200)
                    ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    const double wall = seconds(start);
    const double cpu = cpuMs(servers) - cpuBefore;
    const double other = cpuMs(others) - otherBefore;
    for (const auto& list : latencies)
        result.latencies.insert(result.latencies.end(), list.begin(), list.end());
    result.failures = failures.load();
    // There must be at least one request for the divisions. With 4 clients sending 50 each, 3000
    // ms of CPU over 2 s make 15 ms per request and 100 requests a second.
    const auto count = static_cast<double>(result.latencies.size());
    result.cpuPerRequestMs = cpu / count;
    result.otherCpuPerRequestMs = other / count;
    result.requestsPerSecond = count / wall;
    return result;
}

void printPhase(const PhaseResult& phase) {
    std::printf("  %-40s p50 %6.1f ms  p99 %6.1f ms  max %6.1f ms  CPU %5.2f ms/req  %4.0f req/s"
                "  (%zu requests, %d failed)\n",
                phase.name.c_str(), percentile(phase.latencies, 0.5),
                percentile(phase.latencies, 0.99), percentile(phase.latencies, 1.0),
                phase.cpuPerRequestMs, phase.requestsPerSecond, phase.latencies.size(),
                phase.failures);
    // Shows a phase as soon as it ends, even when the output goes to a pipe and is buffered.
    std::fflush(stdout);
}

// `email` must not have an account yet, as any status but 201 Created throws.
std::string registerUser(const Target& target, const std::string& email) {
    const auto client = connect(target);
    const nlohmann::json body = {{"name", "Bench"},
                                 {"email", email},
                                 {"password", "benchmark-1"},
                                 {"password_confirmation", "benchmark-1"}};
    const auto result = client->Post("/api/v1/auth/register", body.dump(), "application/json");
    if (!result || result->status != 201)
        throw std::runtime_error("registration failed");
    return nlohmann::json::parse(result->body)["token"];
}

double importOwned(const Target& target, const std::string& token,
                   const std::vector<SyntheticPrinting>& printings, int owned) {
    std::string text;
    // Multiplying before dividing spreads the picks evenly: 4 of 10 printings are indexes 0, 2, 5
    // and 7. They are distinct as long as `owned` is not above the number of printings.
    for (int i = 0; i < owned; ++i) {
        const auto& p = printings[static_cast<std::size_t>(i) * printings.size() /
                                  static_cast<std::size_t>(owned)];
        text += "1 " + p.name + " (" + p.set + ") " + p.number + "\n";
    }
    // The whole import is one request, hence a read timeout longer than the default 60 s.
    const auto client = connect(target, 180);
    const auto start = Clock::now();
    const auto result =
        client->Post("/api/v1/collection/import", {{"Authorization", "Bearer " + token}},
                     nlohmann::json{{"text", text}}.dump(), "application/json");
    const double took = seconds(start);
    if (!result || result->status != 200)
        throw std::runtime_error("import failed");
    const auto answer = nlohmann::json::parse(result->body);
    if (answer["imported"].get<int>() != owned || !answer["skipped"].empty())
        throw std::runtime_error("import skipped lines");
    return took;
}

// The word moves with client and request, the colours with the request alone, so up to 8 clients
// at the same step ask for different words. Client 1's request 3 takes "titan", "W", price_eur and
// desc. One client's requests repeat after 24, the least common multiple of 8, 6, 2 and 3.
std::pair<std::string, httplib::Params> cardListRequest(int c, int i) {
    static const std::vector<std::string> searches = {"dragon", "of ash",    "golem", "ancient",
                                                      "titan",  "spirit of", "noble", "iron"};
    static const std::vector<std::string> colours = {"R", "U,B", "G", "W", "B,R", "U"};
    return {"/api/v1/cards",
            {{"search", searches[static_cast<std::size_t>(c + i) % searches.size()]},
             {"colors", colours[static_cast<std::size_t>(i) % colours.size()]},
             {"sort", i % 2 ? "price_eur" : "name"},
             {"direction", i % 3 ? "asc" : "desc"},
             {"page", "1"},
             {"per_page", "20"}}};
}

} // namespace bench

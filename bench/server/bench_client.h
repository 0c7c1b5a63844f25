#pragma once

#include "synthetic_catalogue.h"

#include <chrono>
#include <functional>
#include <httplib.h>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Seconds from `since` to now.
double seconds(Clock::time_point since);

// Where the clients send their requests: plain HTTP to an instance, or HTTPS to a proxy whose
// certificate `caFile` vouches for.
struct Target {
    std::string host = "127.0.0.1";
    int port = 0;
    std::string caFile;

    static Target at(int port, std::string caFile = {}) {
        Target target;
        target.port = port;
        target.caFile = std::move(caFile);
        return target;
    }
};

// A keep-alive client to `target` (over TLS when it has a CA file).
std::unique_ptr<httplib::Client> connect(const Target& target, int timeoutSeconds = 60);

// The user + system CPU time so far of the processes, in milliseconds.
double cpuMs(pid_t pid);
double cpuMs(const std::vector<pid_t>& pids);
// A process and its children (a PostgreSQL server's backends, nginx's workers).
std::vector<pid_t> processAndChildren(pid_t pid);

struct PhaseResult {
    std::string name;
    std::vector<double> latencies;
    int failures = 0;
    // CPU of the measured processes (the instances) per request, and of the others (the
    // database server, the proxy) when given.
    double cpuPerRequestMs = 0;
    double otherCpuPerRequestMs = 0;
    double requestsPerSecond = 0;
};

// A request of a phase: path and parameters for client `c`'s `i`-th request.
using RequestFor = std::function<std::pair<std::string, httplib::Params>(int c, int i)>;

// `clients` threads, each sending `perClient` GET requests one after another.
PhaseResult runPhase(const Target& target, const std::vector<pid_t>& servers,
                     const std::vector<pid_t>& others, const std::string& token,
                     const std::string& name, int clients, int perClient,
                     const RequestFor& request);
void printPhase(const PhaseResult& phase);

// A new account's bearer token.
std::string registerUser(const Target& target, const std::string& email);
// Imports `owned` of the printings, spread over the catalogue; returns the seconds it took.
double importOwned(const Target& target, const std::string& token,
                   const std::vector<SyntheticPrinting>& printings, int owned);

// The card list as the collection screen asks for it: a search, colours and a sort.
std::pair<std::string, httplib::Params> cardListRequest(int c, int i);

} // namespace bench

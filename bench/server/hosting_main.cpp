// Measures the hosted set-up against a single instance: the card list (search + colours + sort)
// with 8 and 32 concurrent clients on one instance over SQLite, one instance over PostgreSQL, and
// two instances over one PostgreSQL database behind nginx with TLS. Every process runs on this
// machine, so with two instances both share its cores: the figures show the cost of each layer,
// not how far the set-up scales.
//
//   lumora-hosting-bench --postgres URI [--printings 100000] [--clients 8,32] [--nginx PATH]
//
// URI names a database of a PostgreSQL server whose role may create databases; the benchmark
// creates its own database there and drops it afterwards. scripts/bench-hosting.sh starts a
// throw-away server and runs this.
#include "bench_client.h"
#include "postgres_admin.h"
#include "sample_stats.h"
#include "server_run.h"
#include "synthetic_catalogue.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Total per measured phase, shared out over the clients by integer division in measure(): 8
// clients send 200 requests each and 32 send 50 each, so phases with different client counts rest
// on the same number of samples. A count that does not divide 1600 sends slightly fewer: 30
// clients send 53 each, 1590 in all.
constexpr int kRequestsPerPhase = 1600;

// Runs a program to its end; throws when it fails.
void run(const std::vector<std::string>& arguments) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        // execvp takes pointers to mutable characters, so the child points into its own copy of
        // the strings. The copy has to stay alive, and must not be resized, until the exec.
        std::vector<std::string> copy = arguments;
        for (std::string& arg : copy)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when the exec failed. _exit skips the stdio flush and exit handlers
        // inherited from the parent, which would otherwise print buffered output twice; the parent
        // sees 127 and throws.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal counts as a failure too, since WIFEXITED is then false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed");
}

// The PostgreSQL server's processes when it is reached through a local socket (its lock file
// names the postmaster); none when it is elsewhere, and then its CPU time is not counted.
std::vector<pid_t> postgresProcesses(const std::string& uri) {
    // Looks for host= and port= as URI parameters. With host=/tmp/pg&port=5433 the file read is
    // /tmp/pg/.s.PGSQL.5433.lock; a host that does not begin with a slash is not a socket
    // directory and gives an empty list.
    const std::size_t host = uri.find("host=");
    const std::size_t port = uri.find("port=");
    if (host == std::string::npos || uri[host + 5] != '/')
        return {};
    // Without a following '&' find returns npos, and the length is still far larger than the text,
    // so substr takes the rest of the URI.
    const std::string dir = uri.substr(host + 5, uri.find('&', host) - host - 5);
    const std::string number =
        port == std::string::npos ? "5432" : uri.substr(port + 5, uri.find('&', port) - port - 5);
    std::ifstream lock(dir + "/.s.PGSQL." + number + ".lock");
    pid_t postmaster = 0;
    if (!(lock >> postmaster))
        return {};
    // The list holds the processes of this moment. PostgreSQL runs one process per connection, so
    // callers ask again once another instance has connected.
    return bench::processAndChildren(postmaster);
}

// Tells whether something listens on the loopback port, by opening a TCP connection and closing it
// at once. No TLS handshake takes place, so it shows a bound port and not a working site.
bool accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Binding to port 0 lets the kernel choose an unused port, which getsockname reads back. The
// socket is closed before returning so that nginx can bind the port itself.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A file that cannot be opened yields an empty string; for the site configuration, the first
// replace() then throws.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes the first occurrence only. A missing text is an error, so that an edit to the shipped
// configuration stops the run instead of leaving nginx with a production port or certificate path.
void replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("the nginx configuration has no " + from);
    text.replace(at, from.size(), to);
}

// nginx with the configuration shipped for hosts, this run's ports and certificate put in.
class Nginx {
public:
    Nginx(const fs::path& dir, const std::string& program, int port, int first, int second) {
        std::string site = readAll(LUMORA_SOURCE_DIR "/server/deploy/nginx/lumora.conf");
        replace(site, "listen 443 ssl;", "listen 127.0.0.1:" + std::to_string(port) + " ssl;");
        replace(site, "127.0.0.1:8081", "127.0.0.1:" + std::to_string(first));
        replace(site, "127.0.0.1:8082", "127.0.0.1:" + std::to_string(second));
        replace(site, "/etc/lumora/tls/lumora.pem", (dir / "server.pem").string());
        replace(site, "/etc/lumora/tls/lumora.key", (dir / "server.key").string());
        const fs::path prefix = dir / "nginx";
        fs::create_directories(prefix);
        std::ofstream(prefix / "lumora.conf") << site;
        const std::string p = prefix.string();
        // "daemon off" keeps nginx the direct child, so m_pid is its master process and the
        // destructor can signal and reap it. The pid file, logs and temporary paths lie under the
        // run's directory because an ordinary user may not write to the system ones. Started as
        // root, nginx would hand its workers to an unprivileged account unless "user root" is set.
        std::ofstream(prefix / "nginx.conf")
            << "daemon off;\nworker_processes 1;\npid " << p << "/nginx.pid;\nerror_log " << p
            << "/error.log;\n"
            << (geteuid() == 0 ? "user root;\n" : "")
            << "events { worker_connections 1024; }\nhttp {\n  access_log off;\n"
            << "  client_body_temp_path " << p << "/body;\n  proxy_temp_path " << p
            << "/proxy;\n  fastcgi_temp_path " << p << "/fastcgi;\n  uwsgi_temp_path " << p
            << "/uwsgi;\n  scgi_temp_path " << p << "/scgi;\n  include " << p
            << "/lumora.conf;\n}\n";
        m_pid = fork();
        if (m_pid == 0) {
            // -e covers messages written before the configuration is read, so a configuration
            // error also lands in the log quoted below.
            execl(program.c_str(), program.c_str(), "-p", p.c_str(), "-c",
                  (p + "/nginx.conf").c_str(), "-e", (p + "/error.log").c_str(), nullptr);
            _exit(127);
        }
        // Waits for at most 100 pauses of 50 ms, about 5 s, and goes on as soon as the port
        // answers.
        for (int i = 0; i < 100 && !accepts(port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!accepts(port))
            throw std::runtime_error("nginx did not start: " + readAll(prefix / "error.log"));
    }
    pid_t pid() const { return m_pid; }
    // Waiting after the signal makes sure that nginx has ended before its directory is removed.
    ~Nginx() {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    // A copy would signal and reap the same process a second time.
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

private:
    pid_t m_pid = -1;
};

// One line of the closing table: a set-up measured with one client count.
struct Row {
    std::string setUp;
    int clients = 0;
    bench::PhaseResult result;
};

// Runs one warm-up and then a phase per client count against the same target. CPU time is kept
// apart for `servers`, the lumora-server instances, and `others`, the database and proxy
// processes; with no `others` their line is left out.
std::vector<Row> measure(const std::string& setUp, const bench::Target& target,
                         const std::vector<pid_t>& servers, const std::vector<pid_t>& others,
                         const std::string& token, const std::vector<int>& clientCounts) {
    std::printf("\n%s\n", setUp.c_str());
    // Fills caches and the statement caches of every pooled connection; not counted.
    bench::printPhase(bench::runPhase(target, servers, others, token, "(warm-up) GET /cards", 8, 40,
                                      bench::cardListRequest));
    std::vector<Row> rows;
    for (int clients : clientCounts) {
        auto result = bench::runPhase(target, servers, others, token,
                                      "GET /cards, " + std::to_string(clients) + " clients",
                                      clients, kRequestsPerPhase / clients, bench::cardListRequest);
        bench::printPhase(result);
        if (!others.empty())
            std::printf("  %-40s CPU of PostgreSQL%s: %.2f ms/req\n", "",
                        servers.size() > 1 ? " and nginx" : "", result.otherCpuPerRequestMs);
        rows.push_back({setUp, clients, std::move(result)});
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    std::string postgres;
    std::string nginxProgram = "/usr/sbin/nginx";
    int printingCount = 100000;
    std::vector<int> clientCounts = {8, 32};
    // Options come in pairs of name and value; a last name without a value is not looked at.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--postgres") {
            postgres = argv[i + 1];
        } else if (option == "--nginx") {
            nginxProgram = argv[i + 1];
        } else if (option == "--printings") {
            printingCount = std::stoi(argv[i + 1]);
        } else if (option == "--clients") {
            clientCounts.clear();
            std::istringstream list(argv[i + 1]);
            for (std::string item; std::getline(list, item, ',');)
                clientCounts.push_back(std::stoi(item));
        } else {
            // An unknown option clears the URI so that the check below prints the usage and
            // returns 2.
            postgres.clear();
            break;
        }
    }
    if (postgres.empty()) {
        std::fprintf(stderr,
                     "usage: %s --postgres URI [--printings N] [--clients N,N] [--nginx PATH]\n",
                     argv[0]);
        return 2;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("lumora-hosting-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string database = "lumora_bench_" + std::to_string(getpid());
    // The instances use this URI, while CREATE and DROP go through the original one: PostgreSQL
    // does not let a session drop the database it is connected to.
    const std::string databaseUri = bench::withDatabase(postgres, database);
    bool created = false;
    int status = 0;
    try {
        const int cardCount = printingCount * 3 / 10;
        // A tenth of the printings, 10,000 at most: 20,000 printings give 2,000 owned, 300,000
        // give 10,000.
        const int owned = std::min(10000, printingCount / 10);
        const fs::path catalogue = dir / "catalogue.json";
        const auto printings = bench::writeSyntheticCatalogue(catalogue, cardCount, printingCount);
        std::printf("%d printings, %d cards, %d owned; %d requests per measured phase; "
                    "every process on this machine (%u cores)\n",
                    printingCount, cardCount, owned, kRequestsPerPhase,
                    std::thread::hardware_concurrency());
        run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
             "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
             (dir / "server.key").string(), "-out", (dir / "server.pem").string()});
        // All instances share these arguments and differ in --db alone, which keeps the set-ups
        // comparable. With port 0 each gets its own port, read back through port().
        const std::vector<std::string> common = {"--port",           "0",         "--catalogue",
                                                 catalogue.string(), "--threads", "8",
                                                 "--trusted-proxy",  "127.0.0.1"};
        auto withCommon = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.end(), common.begin(), common.end());
            return arguments;
        };

        std::vector<Row> rows;
        {
            // The block ends this instance's scope before the PostgreSQL phases begin.
            bench::ServerRun sqlite(withCommon({"--db", (dir / "bench.sqlite").string()}));
            const auto target = bench::Target::at(sqlite.port());
            const std::string token = bench::registerUser(target, "bench@example.org");
            bench::importOwned(target, token, printings, owned);
            for (auto& row :
                 measure("one instance, SQLite", target, {sqlite.pid()}, {}, token, clientCounts))
                rows.push_back(std::move(row));
        }

        bench::executeSql(postgres, "CREATE DATABASE " + database);
        // Set only after CREATE succeeded, so that a failure before this point is not followed by
        // a DROP.
        created = true;
        bench::ServerRun first(withCommon({"--db", databaseUri}));
        std::printf("\ninstance on PostgreSQL ready (catalogue loaded) in %.1f s\n",
                    first.secondsToReady());
        const auto direct = bench::Target::at(first.port());
        // This account and its token serve the proxied phase as well, since both instances work on
        // the one database.
        const std::string token = bench::registerUser(direct, "bench@example.org");
        bench::importOwned(direct, token, printings, owned);
        for (auto& row : measure("one instance, PostgreSQL", direct, {first.pid()},
                                 postgresProcesses(postgres), token, clientCounts))
            rows.push_back(std::move(row));

        // Started only now, so that it takes no CPU time from the single-instance phase above.
        bench::ServerRun second(withCommon({"--db", databaseUri}));
        const int port = freePort();
        // Declared after both instances and so destroyed before them. All three live inside the
        // try block and are gone when the database is dropped, which PostgreSQL refuses while
        // sessions are connected.
        const Nginx nginx(dir, nginxProgram, port, first.port(), second.port());
        const auto proxied = bench::Target::at(port, (dir / "server.pem").string());
        // Listed afresh to include the processes serving the second instance's connections.
        std::vector<pid_t> others = postgresProcesses(postgres);
        for (pid_t pid : bench::processAndChildren(nginx.pid()))
            others.push_back(pid);
        for (auto& row : measure("two instances, PostgreSQL, behind nginx (HTTPS)", proxied,
                                 {first.pid(), second.pid()}, others, token, clientCounts))
            rows.push_back(std::move(row));

        std::printf("\nGET /cards (search + colours + sort), side by side:\n");
        std::printf("  %-48s %7s %8s %8s %8s %14s %14s\n", "", "clients", "p50 ms", "p99 ms",
                    "req/s", "instances ms", "db+proxy ms");
        for (const Row& row : rows)
            std::printf("  %-48s %7d %8.1f %8.1f %8.0f %14.2f %14.2f\n", row.setUp.c_str(),
                        row.clients, bench::percentile(row.result.latencies, 0.5),
                        bench::percentile(row.result.latencies, 0.99), row.result.requestsPerSecond,
                        row.result.cpuPerRequestMs, row.result.otherCpuPerRequestMs);
        std::printf("  (the last two columns: CPU time per request of the lumora-server "
                    "instances, and of every postgres and nginx process)\n");
        // Failed requests do not stop the run: the table is printed in full, and the exit status
        // then becomes 1.
        for (const Row& row : rows)
            if (row.result.failures > 0) {
                std::fprintf(stderr, "%s: %d requests failed\n", row.setUp.c_str(),
                             row.result.failures);
                status = 1;
            }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        status = 1;
    }
    if (created) {
        // An exception here would leave main and skip the removal of the files, so a failed DROP
        // is just reported.
        try {
            bench::executeSql(postgres, "DROP DATABASE " + database);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
    fs::remove_all(dir);
    return status;
}

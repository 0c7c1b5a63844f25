#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

// What the HTTP layer allows each client.
struct HttpLimits {
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;
    std::size_t maxHeaderBytes = 16u * 1024u;
    // From a request's first byte: its headers must have arrived within the first deadline, the
    // whole request within the second, however the bytes trickle in.
    int headerTimeoutMs = 10000;
    int requestTimeoutMs = 60000;
    // A kept-alive connection waiting for its next request.
    int idleTimeoutMs = 30000;
    int writeTimeoutMs = 60000;
    int maxConnections = 512;
    int maxConnectionsPerAddress = 64;
    // Reverse proxies whose X-Forwarded-For names the client; their own connections are not
    // limited per address. Nobody else's X-Forwarded-For is believed.
    std::vector<std::string> trustedProxies;
};

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8080;
    // An SQLite file, or a PostgreSQL URI (postgresql://…) that several instances may share.
    std::string database = "lumora.sqlite";
    // Connections each instance keeps open to the database; 0 for one per request thread.
    int databaseConnections = 0;
    std::vector<std::filesystem::path> catalogue;
    // Base of the addresses the server hands out (card images); defaults to http://host:port.
    std::string publicUrl;
    std::optional<std::string> demoEmail;
    std::optional<std::string> demoPassword;
    int threads = 8;
    // How long a request waits for another one's write to end before answering 503.
    int busyTimeoutMs = 10000;
    HttpLimits http;
    // Sign-ins and registrations allowed from one address per minute (in bursts of as many).
    int loginAttemptsPerMinute = 20;
    // How often the server looks for a newer catalogue generation (a refresh); 0 never.
    int cataloguePollMs = 2000;
    // Where newer catalogues come from without a command: an http:// or https:// address (a bulk
    // file, or the card database's bulk-data listing) fetched every `catalogueSourceIntervalS`, or
    // a file, refreshed from when it changes. Empty: none.
    std::string catalogueSource;
    int catalogueSourceIntervalS = 86400;
    // A download that sends nothing for this long is abandoned; one larger than this is refused.
    int catalogueSourceTimeoutS = 60;
    int catalogueSourceMaxMb = 4096;
    // Where a download and what was fetched last are kept; by default beside the SQLite file.
    std::string catalogueSourceDir;
    // Authorities trusted besides the system's for an https:// source.
    std::string catalogueSourceCa;
};

} // namespace lumora

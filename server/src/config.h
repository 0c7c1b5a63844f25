#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumora {

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path database = "lumora.sqlite";
    std::vector<std::filesystem::path> catalogue;
    // Base of the addresses the server hands out (card images); defaults to http://host:port.
    std::string publicUrl;
    std::optional<std::string> demoEmail;
    std::optional<std::string> demoPassword;
    int threads = 8;
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;
    // How long a request waits for another one's write to end before answering 503.
    int busyTimeoutMs = 10000;
};

} // namespace lumora

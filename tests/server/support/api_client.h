#pragma once

#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace lumora::test {

using nlohmann::json;

struct Answer {
    int status = 0;
    json body;        // null when the body is not JSON
    std::string text; // the raw body
    std::string contentType;
    std::string retryAfter; // the Retry-After header, empty without one
    std::string etag;
    std::string contentRange;
};

// A blocking HTTP client for the contract tests; it sends the bearer token once one is set.
// When LUMORA_CONTRACT_ANSWERS names a folder, every answer it receives is written there (one
// JSON line each), and ctest's openapi_answers checks them all against the API's document.
class ApiClient {
public:
    explicit ApiClient(int port, std::string base = "/api/v1");

    void setToken(std::string token) { m_token = std::move(token); }
    // How long a request may take to be answered (60 s unless set).
    void setTimeout(int seconds);
    const std::string& token() const { return m_token; }

    Answer get(const std::string& path, const httplib::Params& query = {},
               const httplib::Headers& extraHeaders = {});
    Answer post(const std::string& path, const json& body = nullptr);
    Answer postRaw(const std::string& path, const std::string& body, const std::string& type);
    Answer patch(const std::string& path, const json& body);
    Answer patchRaw(const std::string& path, const std::string& body, const std::string& type);
    Answer del(const std::string& path, const httplib::Params& query = {});

    // Registers a new account and keeps its token; returns the user object.
    json registerUser(const std::string& name, const std::string& email,
                      const std::string& password = "motdepasse1");

private:
    httplib::Headers headers() const;
    Answer wrap(const char* method, const std::string& target, const httplib::Result& result);

    std::unique_ptr<httplib::Client> m_client;
    std::string m_base;
    std::string m_token;
};

} // namespace lumora::test

#pragma once

#include "http/errors.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lumora::http {

// Reads the members of a request object, collecting every problem before failing once with 422.
class Fields {
public:
    explicit Fields(const Json& body)
        : m_body(body) {}

    std::string requiredText(const char* key, const std::string& label, std::size_t maxLength);
    std::optional<std::string> optionalText(const char* key, std::size_t maxLength);
    std::optional<std::int64_t> optionalInt(const char* key);
    std::int64_t requiredInt(const char* key, const std::string& label);
    std::optional<double> optionalNumber(const char* key);
    bool has(const char* key) const { return m_body.contains(key); }
    const Json& raw(const char* key) const { return m_body.at(key); }
    void fail(const char* key, const std::string& message);

    // Throws the collected 422, if any.
    void check() const;

private:
    const Json& m_body;
    Json m_errors = Json::object();
};

} // namespace lumora::http

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::http {

// A request as the routes see it, whatever the transport: the path and query already decoded,
// the body already inflated.
struct Request {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The captured path segments of the matched route; [0] is the whole path.
    std::vector<std::string> matches;
    std::string remoteAddress;
    // The first query parameter whose name or value holds a malformed escape ("%ZZ"); the
    // request is refused with 400 naming it.
    std::optional<std::string> malformedParam;

    // The first value given for a query parameter.
    const std::string* param(std::string_view key) const;
    // A header's value, its name compared without case; empty when absent.
    std::string header(std::string_view name) const;
};

// What goes back: a status, a body and its type, and any extra headers.
struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

// Percent-decoding of a path or a query component; with `plusIsSpace`, '+' is a blank (query
// strings). Malformed escapes are kept as they are.
std::string percentDecode(std::string_view text, bool plusIsSpace);

// Splits "a=1&b=x%20y" into decoded pairs, in order.
std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query);
// The name (as sent) of the first parameter of `query` with a '%' not followed by two hex digits.
std::optional<std::string> malformedQueryParam(std::string_view query);

} // namespace lumora::http

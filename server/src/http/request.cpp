/*
 * Decodes the target of a request and looks up its parameters and headers. parseQuery() cuts the
 * raw query at its separators and then decodes each piece with percentDecode(), which keeps
 * malformed escapes as text; malformedQueryParam() walks the same raw query to find them.
 */
#include "http/request.h"

#include <algorithm>
#include <cctype>

namespace lumora::http {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool sameName(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 may
    // be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const std::string* Request::param(std::string_view key) const {
    for (const auto& [name, value] : params)
        if (name == key)
            return &value;
    return nullptr;
}

std::string Request::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name))
            return value;
    return {};
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Two more characters are needed: in "a%2" the '%' is at 1, and 1 + 2 is not below 3, so
        // it is kept.
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%2F" gives 2 * 16 + 15 = 47, a slash. The output is not scanned again, so
                // "%2541" ends as "%41".
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

std::optional<std::string> malformedQueryParam(std::string_view query) {
    while (!query.empty()) {
        // Without another '&', find() gives npos and min() turns it into the rest of the query.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        for (std::size_t i = 0; i < pair.size(); ++i) {
            if (pair[i] != '%')
                continue;
            if (i + 2 >= pair.size() || hexValue(pair[i + 1]) < 0 || hexValue(pair[i + 2]) < 0)
                return std::string(pair.substr(0, std::min(pair.find('='), pair.size())));
            i += 2;
        }
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> params;
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty())
            continue;
        // Split before decoding, so an encoded %26 or %3D stays part of the value. Only the first
        // '=' counts: "a=b=c" gives "b=c".
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            params.emplace_back(percentDecode(pair, true), std::string());
        else
            params.emplace_back(percentDecode(pair.substr(0, equals), true),
                                percentDecode(pair.substr(equals + 1), true));
    }
    return params;
}

} // namespace lumora::http

/*
 * Appends JSON pieces to a string the caller owns, without building a JSON value. Braces, brackets
 * and the commas between array elements are left to the caller; appendKey() adds only the commas
 * between members.
 */
#include "store/json_text.h"

#include "util/text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace lumora::store::json_text {

// The key goes through the text overload, so it is quoted and escaped like a value.
void appendKey(std::string& out, std::string_view key, bool first) {
    if (!first)
        out += ',';
    appendValue(out, key);
    out += ':';
}

void appendValue(std::string& out, std::string_view text) {
    if (!text::isValidUtf8(text)) {
        // Rare enough to leave to the library, which replaces what is not UTF-8.
        out += nlohmann::json(std::string(text))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    std::size_t plain = 0; // start of the run of bytes not yet copied
    // Ordinary bytes are copied in whole runs, and a run ends only at a byte that needs escaping.
    // UTF-8 sequences pass through unchanged, as their bytes are all 0x80 or above.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

// The longest value, the lowest 64-bit number, takes 20 characters with its sign, so the buffer
// cannot run out.
void appendValue(std::string& out, std::int64_t number) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

// Writes the shortest digits that read back as the same double. JSON has no infinity or NaN, hence
// null. A text such as 1e+30 already has an exponent and gets no ".0".
void appendValue(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
    // Like the library, a whole number still reads as a double ("3.0").
    if (std::string_view(buffer, static_cast<std::size_t>(end - buffer)).find_first_of(".e") ==
        std::string_view::npos)
        out += ".0";
}

void appendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}

} // namespace lumora::store::json_text

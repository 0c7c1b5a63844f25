#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// JSON written straight into an answer's text, for the large lists where building a JSON value
// first cost more than the query. The text is what nlohmann's dump() writes for the same values
// (UTF-8 kept as it is, bytes that are not UTF-8 replaced), but for how some doubles are spelt.
namespace lumora::store::json_text {

// `"key":`, preceded by a comma unless it is the object's first member.
void appendKey(std::string& out, std::string_view key, bool first = false);
void appendValue(std::string& out, std::string_view text);
void appendValue(std::string& out, std::int64_t number);
void appendValue(std::string& out, double number);
void appendValue(std::string& out, bool value);
inline void appendValue(std::string& out, const std::string& text) {
    appendValue(out, std::string_view(text));
}
// null when there is no value.
template <class T> void appendValue(std::string& out, const std::optional<T>& value) {
    if (value)
        appendValue(out, *value);
    else
        out += "null";
}

// `"key":value`, preceded by a comma unless it is the object's first member.
template <class T>
void appendMember(std::string& out, std::string_view key, const T& value, bool first = false) {
    appendKey(out, key, first);
    appendValue(out, value);
}

} // namespace lumora::store::json_text

#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace lumora {

// Folds the fields of one record, in order, into a hash seeded with the record's type name, so
// that equal records hash alike and records of different types rarely collide.
class RecordHash {
public:
    RecordHash(const char* typeName, size_t seed) noexcept
        : m_hash(qHash(QLatin1StringView(typeName), seed)) {}

    template <typename T> RecordHash& add(const T& value) noexcept {
        m_hash = combine(m_hash, hashOf(value));
        return *this;
    }
    size_t value() const noexcept { return m_hash; }

    static size_t combine(size_t seed, size_t hash) noexcept {
        return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }

private:
    template <typename T> static size_t hashOf(const T& value) noexcept { return qHash(value, 0); }
    template <typename T> static size_t hashOf(const std::optional<T>& value) noexcept {
        // An absent value must differ from every present one, including a present default.
        return value ? combine(1, hashOf(*value)) : 0;
    }
    template <typename T> static size_t hashOf(const QList<T>& values) noexcept {
        size_t hash = qHash(values.size(), 0);
        for (const T& element : values)
            hash = combine(hash, hashOf(element));
        return hash;
    }

    size_t m_hash;
};

// JSON compared as a map: members match by key whatever their order, arrays element by element,
// numbers by value (1 equals 1.0). The hash agrees with this equality.
bool sameJsonValue(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);
size_t hashJsonValue(const nlohmann::ordered_json& value, size_t seed = 0) noexcept;

// A JSON field as a record's field list sees it: compared and hashed by value, so that member
// order and 1 vs 1.0 do not make two records differ.
class JsonByValue {
public:
    explicit JsonByValue(const nlohmann::ordered_json& value) noexcept
        : m_value(&value) {}

    friend bool operator==(JsonByValue a, JsonByValue b) {
        return sameJsonValue(*a.m_value, *b.m_value);
    }
    friend size_t qHash(JsonByValue json, size_t seed) noexcept {
        return hashJsonValue(*json.m_value, seed);
    }

private:
    const nlohmann::ordered_json* m_value;
};

inline std::optional<JsonByValue> byValue(const std::optional<nlohmann::ordered_json>& json) {
    return json ? std::optional(JsonByValue(*json)) : std::nullopt;
}

// std::tie that also takes temporaries such as JsonByValue, which it keeps by value rather than
// as dangling references.
template <typename... T> auto tieFields(T&&... fields) {
    return std::tuple<T...>(std::forward<T>(fields)...);
}

namespace detail {

// Binding a record's fields to exactly N names does not compile unless the record has N fields:
// a field left out of the record's tie() stops the build here instead of being silently ignored
// by equality and the hash.
template <std::size_t N, typename Fields> void requireFieldCount(const Fields& fields) {
    static_assert(N >= 1 && N <= 16, "add a case below for records of this size");
    if constexpr (N == 1) {
        [[maybe_unused]] const auto& [a] = fields;
    } else if constexpr (N == 2) {
        [[maybe_unused]] const auto& [a, b] = fields;
    } else if constexpr (N == 3) {
        [[maybe_unused]] const auto& [a, b, c] = fields;
    } else if constexpr (N == 4) {
        [[maybe_unused]] const auto& [a, b, c, d] = fields;
    } else if constexpr (N == 5) {
        [[maybe_unused]] const auto& [a, b, c, d, e] = fields;
    } else if constexpr (N == 6) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f] = fields;
    } else if constexpr (N == 7) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g] = fields;
    } else if constexpr (N == 8) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h] = fields;
    } else if constexpr (N == 9) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i] = fields;
    } else if constexpr (N == 10) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j] = fields;
    } else if constexpr (N == 11) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k] = fields;
    } else if constexpr (N == 12) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k, l] = fields;
    } else if constexpr (N == 13) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m] = fields;
    } else if constexpr (N == 14) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n] = fields;
    } else if constexpr (N == 15) {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o] = fields;
    } else {
        [[maybe_unused]] const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p] = fields;
    }
}

} // namespace detail

// The hash of a record from the list its Fields::tie() gives, the same list its equality uses,
// so that no field can count for one and not the other.
template <typename Fields>
size_t hashFields(const char* typeName, const Fields& fields, size_t seed) noexcept {
    const auto tied = fields.tie();
    detail::requireFieldCount<std::tuple_size_v<decltype(tied)>>(fields);
    RecordHash hash(typeName, seed);
    std::apply([&hash](const auto&... field) { (hash.add(field), ...); }, tied);
    return hash.value();
}

} // namespace lumora

// std::hash for a record, delegating to its qHash so both agree.
#define LUMORA_STD_HASH(Record)                                                                    \
    template <> struct std::hash<lumora::Record> {                                                 \
        size_t operator()(const lumora::Record& record) const noexcept {                           \
            return qHash(record, 0);                                                               \
        }                                                                                          \
    };

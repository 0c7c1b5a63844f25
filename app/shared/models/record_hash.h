#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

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

} // namespace lumora

// std::hash for a record, delegating to its qHash so both agree.
#define LUMORA_STD_HASH(Record)                                                                    \
    template <> struct std::hash<lumora::Record> {                                                 \
        size_t operator()(const lumora::Record& record) const noexcept {                           \
            return qHash(record, 0);                                                               \
        }                                                                                          \
    };

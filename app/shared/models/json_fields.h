#pragma once

#include "core/error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <nlohmann/json.hpp>

#include <optional>

// Readers and writers shared by every record, so that the typing rules of the backend's JSON
// (integers truncated from any number, strict texts, booleans and lists, required vs optional)
// live in one place. Readers throw DecodeError whose path starts at the key they were given.
namespace lumora::json {

using Json = nlohmann::ordered_json;

// Value readers: the path of their errors is empty, callers put the key in front.
qint64 toInt(const Json& value);
double toReal(const Json& value);
QString toText(const Json& value);
bool toBool(const Json& value);
QStringList toTextList(const Json& value);
void requireObject(const Json& value);

// The member `key` of `object`, or nullptr when it is missing or null.
const Json* member(const Json& object, const char* key);

// Runs `read` on the member `key` and prefixes any DecodeError with the key. An absent key fails
// as "missing"; a null reaches `read`, which rejects it with its own type word.
template <typename Read> auto required(const Json& object, const char* key, Read read) {
    const auto found = object.find(key);
    if (found == object.end())
        throw DecodeError(QString::fromUtf8(key), QStringLiteral("missing"));
    try {
        return read(*found);
    } catch (const DecodeError& error) {
        throw error.within(QString::fromUtf8(key));
    }
}

// An absent or null member gives no value; any other value must satisfy `read`.
template <typename Read>
auto optional(const Json& object, const char* key, Read read)
    -> std::optional<decltype(read(object))> {
    const Json* found = member(object, key);
    if (!found)
        return std::nullopt;
    try {
        return read(*found);
    } catch (const DecodeError& error) {
        throw error.within(QString::fromUtf8(key));
    }
}

// A JSON array whose elements are each decoded with `Record::fromJson`; an element's error is
// prefixed with its index.
template <typename Record> QList<Record> toRecordList(const Json& value) {
    if (!value.is_array())
        throw DecodeError({}, QStringLiteral("expected a list"));
    QList<Record> records;
    records.reserve(qsizetype(value.size()));
    qsizetype index = 0;
    for (const Json& element : value) {
        try {
            records.append(Record::fromJson(element));
        } catch (const DecodeError& error) {
            throw error.within(QStringLiteral("[%1]").arg(index));
        }
        ++index;
    }
    return records;
}

inline qint64 requiredInt(const Json& o, const char* key) {
    return required(o, key, toInt);
}
inline double requiredReal(const Json& o, const char* key) {
    return required(o, key, toReal);
}
inline QString requiredText(const Json& o, const char* key) {
    return required(o, key, toText);
}
inline bool requiredBool(const Json& o, const char* key) {
    return required(o, key, toBool);
}
inline QStringList requiredTextList(const Json& o, const char* key) {
    return required(o, key, toTextList);
}
inline std::optional<qint64> optionalInt(const Json& o, const char* key) {
    return optional(o, key, toInt);
}
inline std::optional<double> optionalReal(const Json& o, const char* key) {
    return optional(o, key, toReal);
}
inline std::optional<QString> optionalText(const Json& o, const char* key) {
    return optional(o, key, toText);
}
inline bool optionalBool(const Json& o, const char* key) {
    return optional(o, key, toBool).value_or(false);
}
template <typename Record> Record requiredRecord(const Json& o, const char* key) {
    return required(o, key, [](const Json& v) { return Record::fromJson(v); });
}
template <typename Record> std::optional<Record> optionalRecord(const Json& o, const char* key) {
    return optional(o, key, [](const Json& v) { return Record::fromJson(v); });
}
template <typename Record>
std::optional<QList<Record>> optionalRecordList(const Json& o, const char* key) {
    return optional(o, key, toRecordList<Record>);
}

// Writers: absent values become JSON null.
Json fromText(const QString& text);
Json fromTextList(const QStringList& texts);
template <typename T> Json fromOptional(const std::optional<T>& value) {
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return fromText(*value);
    else
        return *value;
}
template <typename Record> Json fromRecordList(const QList<Record>& records) {
    Json array = Json::array();
    for (const Record& record : records)
        array.push_back(record.toJson());
    return array;
}

// QML sees an absent value as null and a present one as its plain value.
template <typename T> QVariant toVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}
QVariant toVariant(const Json& value);
template <typename Record> QVariantList toVariantList(const QList<Record>& records) {
    QVariantList list;
    list.reserve(records.size());
    for (const Record& record : records)
        list.append(QVariant::fromValue(record));
    return list;
}

} // namespace lumora::json

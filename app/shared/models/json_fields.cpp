/*
 * Checks single JSON values and converts them to Qt types and back, for the records to build on.
 * Each reader throws a DecodeError with an empty path on a wrong type, and the callers add key or
 * index as the error passes up through them.
 */
#include "shared/models/json_fields.h"

#include <cmath>
#include <limits>

namespace lumora::json {

namespace {

DecodeError problem(const char* text) {
    return DecodeError({}, QString::fromUtf8(text));
}

} // namespace

qint64 toInt(const Json& value) {
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // 9223372036854775807 still fits; one more is refused rather than wrapping to a negative
        // number.
        if (unsignedValue > std::uint64_t(std::numeric_limits<qint64>::max()))
            throw problem("integer out of range");
        return qint64(unsignedValue);
    }
    if (value.is_number_float()) {
        // Converting a double outside the int64 range is undefined behaviour, so the range is
        // checked on the truncated value first; 2^63 itself is already out of range.
        const double truncated = std::trunc(value.get<double>());
        constexpr double limit = 9223372036854775808.0;
        // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
        // 3.9 passes and gives 3, -3.9 gives -3.
        if (!(truncated >= -limit && truncated < limit))
            throw problem("integer out of range");
        return qint64(truncated);
    }
    throw problem("expected an integer");
}

double toReal(const Json& value) {
    if (!value.is_number())
        throw problem("expected a real");
    // Integers are accepted too, but beyond 2^53 a double cannot hold each one exactly.
    return value.get<double>();
}

QString toText(const Json& value) {
    if (!value.is_string())
        throw problem("expected text");
    const auto& text = value.get_ref<const std::string&>();
    // Passing the size keeps text after an embedded null character, and the reference above avoids
    // copying the string first.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

bool toBool(const Json& value) {
    if (!value.is_boolean())
        throw problem("expected a boolean");
    return value.get<bool>();
}

QStringList toTextList(const Json& value) {
    if (!value.is_array())
        throw problem("expected a list");
    QStringList texts;
    texts.reserve(qsizetype(value.size()));
    qsizetype index = 0;
    for (const Json& element : value) {
        try {
            texts.append(toText(element));
        } catch (const DecodeError& error) {
            // For ["W", 3] the second element fails and the error leaves here with [1] in its
            // path; no partial list is returned.
            throw error.within(QStringLiteral("[%1]").arg(index));
        }
        ++index;
    }
    return texts;
}

void requireObject(const Json& value) {
    if (!value.is_object())
        throw problem("expected an object");
}

const Json* member(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    // Points into `object`, so it must not be used after that object is changed or destroyed.
    return &*found;
}

Json fromText(const QString& text) {
    return text.toStdString();
}

Json fromTextList(const QStringList& texts) {
    // Starting from an explicit array makes an empty list come out as []; a default Json would be
    // null.
    Json array = Json::array();
    for (const QString& text : texts)
        array.push_back(fromText(text));
    return array;
}

// Walks nested values recursively, so lists and objects inside criteria become QVariantList and
// QVariantMap at each depth.
QVariant toVariant(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: {
        QVariantMap map;
        // QVariantMap sorts by key, so the order the JSON members had is lost here.
        for (const auto& [key, member] : value.items())
            map.insert(QString::fromStdString(key), toVariant(member));
        return map;
    }
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(value.size()));
        for (const Json& element : value)
            list.append(toVariant(element));
        return list;
    }
    case Json::value_t::string:
        return toText(value);
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned:
        // Parsed whole numbers without a minus sign are stored as unsigned, so 5 arrives as
        // quint64 and -5 as qint64.
        return QVariant::fromValue(value.get<quint64>());
    case Json::value_t::number_float:
        return value.get<double>();
    // JSON null ends up here, giving QML the same null that an absent optional does.
    default:
        return QVariant::fromValue(nullptr);
    }
}

} // namespace lumora::json

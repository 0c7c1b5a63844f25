/*
 * A small record for C++ and QML without setters, whose Fields struct holds the data and whose
 * tie() gives equality and the hash the same field list.
 */
#pragma once

#include "shared/models/json_fields.h"
#include "shared/models/record_hash.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// A named part of the user's collection.
class SubCollectionModel {
    Q_GADGET
    QML_VALUE_TYPE(subCollectionModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(qint64 cardCount READ cardCount CONSTANT)

public:
    struct Fields {
        qint64 id;
        QString name;
        qint64 cardCount = 0;
        // Leaving a new field out here breaks the build in hashFields, which binds exactly as many
        // names as this tuple has.
        auto tie() const { return std::tie(id, name, cardCount); }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    SubCollectionModel() = default;
    explicit SubCollectionModel(Fields fields)
        : m(std::move(fields)) {}

    static SubCollectionModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const QString& name() const { return m.name; }
    qint64 cardCount() const { return m.cardCount; }
    const Fields& fields() const { return m; }

    friend bool operator==(const SubCollectionModel&, const SubCollectionModel&) = default;

private:
    // Braced so that a default-constructed record has id 0 rather than an indeterminate value.
    Fields m{};
};

size_t qHash(const SubCollectionModel& subCollection, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(SubCollectionModel)

/*
 * Holds one allocation as a value without setters, read by C++ through accessors and by QML
 * through constant properties. All data sits in one Fields struct that fromJson or a caller fills
 * in and hands over whole. Equality and hashing both work from that struct, and the optional
 * fields reach QML through private getters that turn no value into null.
 */
#pragma once

#include "shared/models/json_fields.h"
#include "shared/models/record_hash.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// How many owned copies of one printing lie in one sub-collection, or in none.
class AllocationModel {
    Q_GADGET
    QML_VALUE_TYPE(allocationModel)
    Q_PROPERTY(QVariant subCollectionId READ qmlSubCollectionId CONSTANT)
    Q_PROPERTY(QVariant subCollectionName READ qmlSubCollectionName CONSTANT)
    Q_PROPERTY(qint64 quantity READ quantity CONSTANT)

public:
    struct Fields {
        // No sub-collection means the copies are unassigned.
        std::optional<qint64> subCollectionId = {};
        std::optional<QString> subCollectionName = {};
        qint64 quantity;
        // Equality sees just what is listed here, so a new field must be added to this list too.
        auto tie() const { return std::tie(subCollectionId, subCollectionName, quantity); }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    AllocationModel() = default;
    explicit AllocationModel(Fields fields)
        : m(std::move(fields)) {}

    static AllocationModel fromJson(const json::Json& json);
    json::Json toJson() const;

    const std::optional<qint64>& subCollectionId() const { return m.subCollectionId; }
    const std::optional<QString>& subCollectionName() const { return m.subCollectionName; }
    qint64 quantity() const { return m.quantity; }
    const Fields& fields() const { return m; }

    friend bool operator==(const AllocationModel&, const AllocationModel&) = default;

private:
    QVariant qmlSubCollectionId() const { return json::toVariant(m.subCollectionId); }
    QVariant qmlSubCollectionName() const { return json::toVariant(m.subCollectionName); }

    // The braces matter: quantity has no initialiser of its own, and they make it 0 in a
    // default-made record.
    Fields m{};
};

size_t qHash(const AllocationModel& allocation, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(AllocationModel)

/*
 * A record for C++ and QML without setters, built whole from a Fields struct and compared and
 * hashed through that struct's tie().
 */
#pragma once

#include "shared/models/json_fields.h"
#include "shared/models/record_hash.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// The signed-in account.
class UserModel {
    Q_GADGET
    QML_VALUE_TYPE(userModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)

public:
    struct Fields {
        qint64 id;
        QString name;
        QString email;
        // Order matters for the hash, which folds the fields one after another, but not for
        // whether two records are equal.
        auto tie() const { return std::tie(id, name, email); }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    UserModel() = default;
    explicit UserModel(Fields fields)
        : m(std::move(fields)) {}

    static UserModel fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 id() const { return m.id; }
    const QString& name() const { return m.name; }
    const QString& email() const { return m.email; }
    const Fields& fields() const { return m; }

    friend bool operator==(const UserModel&, const UserModel&) = default;

private:
    // The braces give a default-constructed record id 0 and null strings, a state that equals any
    // other default-constructed UserModel.
    Fields m{};
};

size_t qHash(const UserModel& user, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(UserModel)

/*
 * Holds the progress of one goal as a small value without setters, readable from C++ and QML
 * through the same accessors.
 */
#pragma once

#include "shared/models/json_fields.h"
#include "shared/models/record_hash.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// How far one goal is, as the backend computes it.
class GoalProgress {
    Q_GADGET
    QML_VALUE_TYPE(goalProgress)
    Q_PROPERTY(qint64 owned READ owned CONSTANT)
    Q_PROPERTY(qint64 total READ total CONSTANT)
    Q_PROPERTY(double percentage READ percentage CONSTANT)

public:
    struct Fields {
        qint64 owned;
        qint64 total;
        // Neither limited to a range nor rounded; equality compares it exactly.
        double percentage;
        auto tie() const { return std::tie(owned, total, percentage); }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    GoalProgress() = default;
    explicit GoalProgress(Fields fields)
        : m(std::move(fields)) {}

    static GoalProgress fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 owned() const { return m.owned; }
    qint64 total() const { return m.total; }
    double percentage() const { return m.percentage; }
    const Fields& fields() const { return m; }

    friend bool operator==(const GoalProgress&, const GoalProgress&) = default;

private:
    // No field has an initialiser of its own, so these braces are what makes a default-made
    // progress all zeros.
    Fields m{};
};

size_t qHash(const GoalProgress& progress, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(GoalProgress)

/*
 * A two-number record for C++ and QML without setters, filled through Fields and compared and
 * hashed through tie().
 */
#pragma once

#include "shared/models/json_fields.h"
#include "shared/models/record_hash.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// The wishlist totals.
class WishlistStats {
    Q_GADGET
    QML_VALUE_TYPE(wishlistStats)
    Q_PROPERTY(qint64 acquiredCount READ acquiredCount CONSTANT)
    Q_PROPERTY(qint64 totalCount READ totalCount CONSTANT)

public:
    struct Fields {
        qint64 acquiredCount;
        qint64 totalCount;
        // The hash folds these in order, so the pairs 3, 10 and 10, 3 are hashed as different
        // sequences.
        auto tie() const { return std::tie(acquiredCount, totalCount); }
        bool operator==(const Fields& other) const { return tie() == other.tie(); }
    };

    WishlistStats() = default;
    explicit WishlistStats(Fields fields)
        : m(std::move(fields)) {}

    static WishlistStats fromJson(const json::Json& json);
    json::Json toJson() const;

    qint64 acquiredCount() const { return m.acquiredCount; }
    qint64 totalCount() const { return m.totalCount; }
    const Fields& fields() const { return m; }

    friend bool operator==(const WishlistStats&, const WishlistStats&) = default;

private:
    // Neither count has an initializer of its own; these braces are what make both 0 in a
    // default-constructed record.
    Fields m{};
};

size_t qHash(const WishlistStats& stats, size_t seed = 0) noexcept;

} // namespace lumora

LUMORA_STD_HASH(WishlistStats)

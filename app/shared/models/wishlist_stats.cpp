/*
 * Converts the two wishlist counts between JSON and their record and hashes them; both are read as
 * required, and neither is checked against the other.
 */
#include "shared/models/wishlist_stats.h"

namespace lumora {

using namespace json;

WishlistStats WishlistStats::fromJson(const Json& json) {
    requireObject(json);
    return WishlistStats({
        .acquiredCount = requiredInt(json, "acquiredCount"),
        .totalCount = requiredInt(json, "totalCount"),
    });
}

Json WishlistStats::toJson() const {
    return Json{{"acquiredCount", m.acquiredCount}, {"totalCount", m.totalCount}};
}

size_t qHash(const WishlistStats& stats, size_t seed) noexcept {
    return hashFields("WishlistStats", stats.fields(), seed);
}

} // namespace lumora

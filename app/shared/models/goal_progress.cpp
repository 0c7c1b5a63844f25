/*
 * Converts a goal's progress from and to JSON and hashes it from its Fields.
 */
#include "shared/models/goal_progress.h"

namespace lumora {

using namespace json;

GoalProgress GoalProgress::fromJson(const Json& json) {
    requireObject(json);
    // All three are required, and the percentage is stored as sent, not worked out from owned and
    // total.
    return GoalProgress({
        .owned = requiredInt(json, "owned"),
        .total = requiredInt(json, "total"),
        .percentage = requiredReal(json, "percentage"),
    });
}

Json GoalProgress::toJson() const {
    return Json{{"owned", m.owned}, {"total", m.total}, {"percentage", m.percentage}};
}

size_t qHash(const GoalProgress& progress, size_t seed) noexcept {
    return hashFields("GoalProgress", progress.fields(), seed);
}

} // namespace lumora

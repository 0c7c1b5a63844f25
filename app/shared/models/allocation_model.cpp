/*
 * Converts one allocation from and to its JSON object and hashes it from the Fields that equality
 * compares.
 */
#include "shared/models/allocation_model.h"

namespace lumora {

using namespace json;

AllocationModel AllocationModel::fromJson(const Json& json) {
    requireObject(json);
    // A missing or null id or name becomes no value, while a missing or null quantity throws
    // DecodeError.
    return AllocationModel({
        .subCollectionId = optionalInt(json, "subCollectionId"),
        .subCollectionName = optionalText(json, "subCollectionName"),
        .quantity = requiredInt(json, "quantity"),
    });
}

Json AllocationModel::toJson() const {
    // Absent values are written as null, not left out, and fromJson reads that null back as no
    // value.
    return Json{
        {"subCollectionId", fromOptional(m.subCollectionId)},
        {"subCollectionName", fromOptional(m.subCollectionName)},
        {"quantity", m.quantity},
    };
}

size_t qHash(const AllocationModel& allocation, size_t seed) noexcept {
    return hashFields("AllocationModel", allocation.fields(), seed);
}

} // namespace lumora

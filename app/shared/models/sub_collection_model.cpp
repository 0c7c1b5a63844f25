/*
 * Converts a sub-collection between JSON and its record and hashes it; when optionalInt yields
 * nothing, cardCount becomes 0, so such a record equals one that was sent with a count of 0.
 */
#include "shared/models/sub_collection_model.h"

namespace lumora {

using namespace json;

SubCollectionModel SubCollectionModel::fromJson(const Json& json) {
    requireObject(json);
    return SubCollectionModel({
        .id = requiredInt(json, "id"),
        .name = requiredText(json, "name"),
        .cardCount = optionalInt(json, "cardCount").value_or(0),
    });
}

Json SubCollectionModel::toJson() const {
    return Json{{"id", m.id}, {"name", fromText(m.name)}, {"cardCount", m.cardCount}};
}

size_t qHash(const SubCollectionModel& subCollection, size_t seed) noexcept {
    return hashFields("SubCollectionModel", subCollection.fields(), seed);
}

} // namespace lumora

/*
 * Converts an account between JSON and its record and hashes it; all three fields are read with
 * the required helpers, so no fallback value is chosen here.
 */
#include "shared/models/user_model.h"

namespace lumora {

using namespace json;

UserModel UserModel::fromJson(const Json& json) {
    requireObject(json);
    return UserModel({
        .id = requiredInt(json, "id"),
        .name = requiredText(json, "name"),
        .email = requiredText(json, "email"),
    });
}

Json UserModel::toJson() const {
    return Json{{"id", m.id}, {"name", fromText(m.name)}, {"email", fromText(m.email)}};
}

size_t qHash(const UserModel& user, size_t seed) noexcept {
    return hashFields("UserModel", user.fields(), seed);
}

} // namespace lumora

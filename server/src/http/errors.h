#pragma once

#include <optional>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lumora::http {

using Json = nlohmann::ordered_json;

// A value, or null when there is none.
template <class T> Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Raised anywhere under a handler; the router turns it into the answer's status and body.
struct ApiError : std::runtime_error {
    ApiError(int status, std::string message, Json errors = nullptr)
        : std::runtime_error(message)
        , status(status)
        , errors(std::move(errors)) {}
    int status;
    Json errors;
    // Extra answer headers, such as Retry-After.
    std::vector<std::pair<std::string, std::string>> headers;
};

inline ApiError notFound() {
    return ApiError(404, "Ressource introuvable.");
}

// The record a write just made or changed, read back in the write's own transaction. None means
// it is gone (deleted meanwhile): 404, never an answer built from nothing.
template <class T> T present(std::optional<T> record) {
    if (!record)
        throw notFound();
    return std::move(*record);
}
inline ApiError unauthenticated() {
    return ApiError(401, "Non authentifié.");
}
// A 422 about one field, in the shape the client reads: the first message of the first list.
inline ApiError invalid(const std::string& field, const std::string& message) {
    Json errors = Json::object();
    errors[field] = Json::array({message});
    return ApiError(422, message, errors);
}

} // namespace lumora::http

/*
 * Builds the errors thrown for failed requests. For an HTTP failure, `badResponse` prefers the
 * server's own words, found by `serverMessage` in a JSON body, and otherwise composes a text from
 * the status.
 */
#include "core/api/api_error.h"

#include <QCoreApplication>

namespace lumora {

ApiError::ApiError(Kind kind, QString text, std::optional<int> status, ResponseBody body)
    : Error(std::move(text))
    , m_kind(kind)
    , m_status(status)
    , m_body(std::move(body)) {}

namespace {

// Trimmed, so a blank string counts as empty and the search moves on to the next candidate.
QString textOf(const nlohmann::ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()).trimmed()
                             : QString();
}

// What the server itself said went wrong: its `message`, its `error`, or the first message of
// its `errors` (field name to list of messages); empty when the body says none of these.
QString serverMessage(const ResponseBody& body) {
    const auto* json = std::get_if<nlohmann::ordered_json>(&body);
    if (!json || !json->is_object())
        return {};
    // Each key may hold the text itself or an object with a `message`: `{"error": {"message":
    // "Refusé"}}` gives "Refusé".
    for (const char* key : {"message", "error"}) {
        if (const auto it = json->find(key); it != json->end()) {
            if (QString text = textOf(*it); !text.isEmpty())
                return text;
            if (it->is_object() && it->contains("message"))
                if (QString text = textOf((*it)["message"]); !text.isEmpty())
                    return text;
        }
    }
    // Only the first entry of each list is tried: `{"name": [], "email": ["Déjà pris"]}` gives
    // "Déjà pris".
    if (const auto errors = json->find("errors"); errors != json->end() && errors->is_object())
        for (const auto& messages : *errors)
            if (messages.is_array() && !messages.empty())
                if (QString text = textOf(messages.front()); !text.isEmpty())
                    return text;
    return {};
}

} // namespace

// The text is read before `body` is moved into the error. Without a server message, 503 gives "Le
// serveur a répondu 503 (Service Unavailable)".
ApiError ApiError::badResponse(int status, const QString& reason, ResponseBody body) {
    QString text = serverMessage(body);
    if (text.isEmpty()) {
        text = QCoreApplication::translate("ApiError", "Le serveur a répondu %1").arg(status);
        if (!reason.isEmpty())
            text += QStringLiteral(" (%1)").arg(reason);
    }
    return ApiError(Kind::BadResponse, text, status, std::move(body));
}

const nlohmann::ordered_json* ApiError::jsonBody() const {
    return std::get_if<nlohmann::ordered_json>(&m_body);
}

} // namespace lumora

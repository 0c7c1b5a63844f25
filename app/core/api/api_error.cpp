/*
 * Carries a failed request's kind, text and any answer from the server as one throwable value.
 */
#include "core/api/api_error.h"

namespace lumora {

ApiError::ApiError(Kind kind, QString text, std::optional<int> status, ResponseBody body)
    : Error(std::move(text))
    , m_kind(kind)
    , m_status(status)
    , m_body(std::move(body)) {}

ApiError ApiError::badResponse(int status, const QString& reason, ResponseBody body) {
    QString text = QStringLiteral("Le serveur a répondu %1").arg(status);
    // HTTP/2 sends no reason phrase, so the text may end at the number.
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return ApiError(Kind::BadResponse, text, status, std::move(body));
}

const nlohmann::ordered_json* ApiError::jsonBody() const {
    // Points into this error, so it must not outlive it.
    return std::get_if<nlohmann::ordered_json>(&m_body);
}

} // namespace lumora

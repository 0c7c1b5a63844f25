#include "core/api/api_error.h"

namespace lumora {

ApiError::ApiError(Kind kind, QString text, std::optional<int> status, ResponseBody body)
    : Error(std::move(text))
    , m_kind(kind)
    , m_status(status)
    , m_body(std::move(body)) {}

ApiError ApiError::badResponse(int status, const QString& reason, ResponseBody body) {
    QString text = QStringLiteral("Le serveur a répondu %1").arg(status);
    if (!reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(reason);
    return ApiError(Kind::BadResponse, text, status, std::move(body));
}

const nlohmann::ordered_json* ApiError::jsonBody() const {
    return std::get_if<nlohmann::ordered_json>(&m_body);
}

QString ApiError::kindName(Kind kind) {
    switch (kind) {
    case Kind::ConnectionTimeout:
        return QStringLiteral("connection timeout");
    case Kind::SendTimeout:
        return QStringLiteral("send timeout");
    case Kind::ReceiveTimeout:
        return QStringLiteral("receive timeout");
    case Kind::BadCertificate:
        return QStringLiteral("bad certificate");
    case Kind::BadResponse:
        return QStringLiteral("bad response");
    case Kind::Cancelled:
        return QStringLiteral("cancelled");
    case Kind::ConnectionError:
        return QStringLiteral("connection error");
    case Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

} // namespace lumora

#include "core/api/response_body.h"

namespace lumora {

bool isJsonContentType(const QByteArray& contentType) {
    const qsizetype parameters = contentType.indexOf(';');
    const QByteArray mediaType =
        (parameters < 0 ? contentType : contentType.left(parameters)).trimmed().toLower();
    return mediaType == "application/json" || mediaType == "text/json" ||
           mediaType.endsWith("+json");
}

QString lenientUtf8(const QByteArray& bytes) {
    // QString::fromUtf8 already substitutes U+FFFD for every invalid sequence.
    return QString::fromUtf8(bytes);
}

QString describeBody(const ResponseBody& body) {
    if (const auto* json = std::get_if<nlohmann::ordered_json>(&body))
        return QString::fromStdString(
            json->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (const auto* text = std::get_if<QString>(&body))
        return *text;
    return QStringLiteral("(no body)");
}

} // namespace lumora

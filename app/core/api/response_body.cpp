/*
 * Helpers for decoding a body: one judges the content type, the other converts bytes to text.
 */
#include "core/api/response_body.h"

namespace lumora {

bool isJsonContentType(const QByteArray& contentType) {
    // "Application/JSON ; charset=utf-8" is cut at the semicolon, trimmed and lowercased to
    // "application/json".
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

} // namespace lumora

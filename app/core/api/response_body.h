#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include <variant>

namespace lumora {

// What a response carried once decoded: nothing (an empty body), a JSON value, text, or the
// bytes as they came (an answer too large to decode on the interface's thread).
using ResponseBody = std::variant<std::monostate, nlohmann::ordered_json, QString, QByteArray>;

// Whether a Content-Type header value names JSON: application/json, text/json or any `+json`
// media type, parameters such as `charset` ignored.
bool isJsonContentType(const QByteArray& contentType);

// Text of a body as the server sent it; invalid UTF-8 sequences become U+FFFD rather than
// failing, because a garbled CSV line is still worth showing.
QString lenientUtf8(const QByteArray& bytes);

} // namespace lumora

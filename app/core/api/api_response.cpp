/*
 * Gives typed access to a successful answer's body and throws DecodeError when its shape is not
 * the expected one. The JSON accessors build on `json()`, and the unwrapping helpers pair the
 * value found with its key, so that the header's templates can put that key in front of decoding
 * errors. References and pointers returned here point into `m_body` and must not outlive the
 * response.
 */
#include "core/api/api_response.h"

#include <cmath>

namespace lumora {

namespace {

// Used only in error texts. The default branch covers the integer, unsigned and floating-point
// types, which JSON does not tell apart.
QString typeWord(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        return QStringLiteral("null");
    case nlohmann::ordered_json::value_t::object:
        return QStringLiteral("an object");
    case nlohmann::ordered_json::value_t::array:
        return QStringLiteral("a list");
    case nlohmann::ordered_json::value_t::string:
        return QStringLiteral("text");
    case nlohmann::ordered_json::value_t::boolean:
        return QStringLiteral("a boolean");
    default:
        return QStringLiteral("a number");
    }
}

} // namespace

const ApiResponse::Json& ApiResponse::json() const {
    if (const auto* json = std::get_if<Json>(&m_body))
        return *json;
    if (std::holds_alternative<QString>(m_body) || std::holds_alternative<QByteArray>(m_body))
        throw DecodeError({}, QStringLiteral("expected a JSON answer, the server sent text"));
    throw DecodeError({}, QStringLiteral("expected a JSON answer, the server sent nothing"));
}

void ApiResponse::requireObjectAt(const Json& value, const QString& path) {
    if (!value.is_object())
        throw DecodeError(path, QStringLiteral("expected an object, got %1").arg(typeWord(value)));
}

const ApiResponse::Json& ApiResponse::bareObject() const {
    const Json& body = json();
    requireObjectAt(body, {});
    return body;
}

// A null `data` is treated like an absent one: `{"data": null, "id": 4}` yields the whole body,
// with an empty key because nothing was unwrapped.
std::pair<const ApiResponse::Json*, QString> ApiResponse::unwrappedRecord() const {
    const Json& body = bareObject();
    const auto data = body.find("data");
    if (data != body.end() && !data->is_null())
        return {&*data, QStringLiteral("data")};
    return {&body, QString()};
}

// Stricter than `unwrappedRecord`: once the body is an object, `data` must be there and be a list.
// A null `data` fails with "expected a list, got null".
std::pair<const ApiResponse::Json*, QString> ApiResponse::unwrappedList() const {
    const Json& body = json();
    std::pair<const Json*, QString> result{&body, QString()};
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data == body.end())
            throw DecodeError(QStringLiteral("data"), QStringLiteral("missing"));
        result = {&*data, QStringLiteral("data")};
    }
    if (!result.first->is_array())
        throw DecodeError(result.second,
                          QStringLiteral("expected a list, got %1").arg(typeWord(*result.first)));
    return result;
}

// `unwrappedList` alone would accept a bare array; the call to `bareObject` rules that out.
const ApiResponse::Json& ApiResponse::pageData() const {
    bareObject(); // a page is always an object with its list under "data"
    return *unwrappedList().first;
}

// An absent total is 0, but one of the wrong type throws, so the text "41" is refused.
qint64 ApiResponse::pageTotal() const {
    const Json& body = bareObject();
    const auto meta = body.find("meta");
    if (meta == body.end() || meta->is_null())
        return 0;
    requireObjectAt(*meta, QStringLiteral("meta"));
    const auto total = meta->find("total");
    if (total == meta->end() || total->is_null())
        return 0;
    if (!total->is_number())
        throw DecodeError(QStringLiteral("meta.total"),
                          QStringLiteral("expected a number, got %1").arg(typeWord(*total)));
    // The fraction is dropped, not rounded: 41.9 gives 41.
    if (total->is_number_float())
        return qint64(std::trunc(total->get<double>()));
    return total->get<qint64>();
}

QString ApiResponse::text() const {
    if (const auto* text = std::get_if<QString>(&m_body))
        return *text;
    if (std::holds_alternative<std::monostate>(m_body))
        return {};
    throw DecodeError({}, QStringLiteral("expected text, the server sent JSON"));
}

// Bytes exist only for a `rawBytes` request; a body already decoded to text or JSON is not encoded
// again, and throws.
QByteArray ApiResponse::bytes() const {
    if (const auto* bytes = std::get_if<QByteArray>(&m_body))
        return *bytes;
    if (std::holds_alternative<std::monostate>(m_body))
        return {};
    throw DecodeError({}, QStringLiteral("expected the answer's bytes, the server's were decoded"));
}

} // namespace lumora

#pragma once

#include "core/api/response_body.h"
#include "core/error.h"

#include <QList>

namespace lumora {

// How many rows a page holds unless a list asks otherwise: the backend's own default.
inline constexpr int defaultPageSize = 20;

template <class T> struct Page {
    QList<T> items;
    qint64 total = 0; // meta.total of the answer, 0 when the server did not say
};

// A successful answer: its status and decoded body, with the shapes repositories take records
// from. Every shape accessor throws DecodeError naming the offending key from the top of the
// body (`data[3].printings[0].id: expected an integer`), so nothing partial is ever returned.
class ApiResponse {
public:
    using Json = nlohmann::ordered_json;

    ApiResponse(int status, ResponseBody body)
        : m_status(status)
        , m_body(std::move(body)) {}

    int status() const { return m_status; }
    const ResponseBody& body() const { return m_body; }
    bool hasBody() const { return !std::holds_alternative<std::monostate>(m_body); }

    // The JSON body; a text body (the server did not declare JSON) or no body is a DecodeError.
    const Json& json() const;

    // Bare object: the body itself must be an object.
    const Json& bareObject() const;
    template <class T> T bareRecord() const { return T::fromJson(bareObject()); }

    // Record, wrapped or bare: a non-null `data` member is the record, else the body is.
    template <class T> T record() const {
        const auto [value, segment] = unwrappedRecord();
        return decodeWithin<T>(*value, segment);
    }

    // List, wrapped or bare: an object body is replaced by its `data` member, which must be an
    // array of objects.
    template <class T> QList<T> list() const {
        const auto [value, segment] = unwrappedList();
        return decodeList<T>(*value, segment);
    }

    // Paged list: `data` must be an array of records; the total is `meta.total` truncated, or 0
    // when `meta` or `total` is absent or null.
    template <class T> Page<T> page() const {
        return Page<T>{decodeList<T>(pageData(), QStringLiteral("data")), pageTotal()};
    }
    qint64 pageTotal() const;

    // Plain text (the request asked for text); no body is the empty text.
    QString text() const;
    // The bytes as they came (the request asked for them); no body is none.
    QByteArray bytes() const;

private:
    std::pair<const Json*, QString> unwrappedRecord() const;
    std::pair<const Json*, QString> unwrappedList() const;
    const Json& pageData() const;
    static void requireObjectAt(const Json& value, const QString& path);

    template <class T> static T decodeWithin(const Json& value, const QString& segment) {
        requireObjectAt(value, segment);
        try {
            return T::fromJson(value);
        } catch (const DecodeError& error) {
            throw segment.isEmpty() ? error : error.within(segment);
        }
    }

    template <class T> static QList<T> decodeList(const Json& array, const QString& segment) {
        QList<T> records;
        records.reserve(qsizetype(array.size()));
        qsizetype index = 0;
        for (const Json& element : array) {
            const QString at = QStringLiteral("%1[%2]").arg(segment).arg(index++);
            requireObjectAt(element, at);
            try {
                records.append(T::fromJson(element));
            } catch (const DecodeError& error) {
                throw error.within(at);
            }
        }
        return records;
    }

    int m_status;
    ResponseBody m_body;
};

} // namespace lumora

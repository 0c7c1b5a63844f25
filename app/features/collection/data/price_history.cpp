/*
 * Turns the backend's JSON answers into typed histories, movers and catalogue figures, and fetches
 * them through the API client. Each repository method awaits one GET and hands the answer's body
 * to a reader, so a body of the wrong shape reaches the awaiting caller as an exception, not as an
 * empty result. List readers add the position of a bad entry to the error. The change of value is
 * computed separately, from points already read.
 */
#include "features/collection/data/price_history.h"

#include "core/api/api_client.h"
#include "core/api/api_response.h"
#include "core/api/backend_contract.h"
#include "shared/models/json_fields.h"

namespace lumora {

namespace {

// QDate reports unreadable text by returning an invalid date, so the check is what turns it into
// an error. A day that does not exist, such as 2023-02-30, is refused too.
QDate toDate(const json::Json& value) {
    const QDate date = QDate::fromString(json::toText(value), Qt::ISODate);
    if (!date.isValid())
        throw DecodeError(QString(), QStringLiteral("a date"));
    return date;
}

// Shared by both histories; `read` turns one entry into a point. Entries keep the order of the
// answer, and one bad entry fails the whole list, so a caller never gets a history with silent
// gaps.
template <class Point, class Read>
QList<Point> pointsFromJson(const nlohmann::ordered_json& json, Read read) {
    json::requireObject(json);
    // The array is handed back by reference to be read in place, so `json` must stay alive until
    // the loop ends.
    const json::Json& points = json::required(json, "points", [](const json::Json& value) {
        if (!value.is_array())
            throw DecodeError(QString(), QStringLiteral("a list"));
        return std::cref(value);
    });
    QList<Point> out;
    out.reserve(qsizetype(points.size()));
    int index = 0;
    for (const json::Json& point : points) {
        try {
            json::requireObject(point);
            out.append(read(point));
        } catch (const DecodeError& error) {
            // The index counts from 0: a bad third entry is reported under points[2].
            throw error.within(QStringLiteral("points[%1]").arg(index));
        }
        ++index;
    }
    return out;
}

} // namespace

// Only the generation is required. Absent counts become 0 and absent dates stay invalid, so check
// a date before showing it.
CatalogueInfo CatalogueInfo::fromJson(const nlohmann::ordered_json& json) {
    json::requireObject(json);
    CatalogueInfo info;
    info.generation = json::requiredInt(json, "generation");
    // More lenient than pricesDate: text that is not a date leaves updatedAt invalid, while toDate
    // throws.
    if (const auto updated = json::optionalText(json, "updatedAt"))
        info.updatedAt = QDateTime::fromString(*updated, Qt::ISODate);
    info.pricesDate = json::optional(json, "pricesDate", toDate).value_or(QDate());
    info.printings = json::optionalInt(json, "printings").value_or(0);
    info.cards = json::optionalInt(json, "cards").value_or(0);
    info.sets = json::optionalInt(json, "sets").value_or(0);
    return info;
}

ValueMovers ValueMovers::fromJson(const nlohmann::ordered_json& json) {
    json::requireObject(json);
    // Reads either list by the same rules; the key also goes into the error, so a bad first loss
    // is reported under losses[0].
    const auto list = [&](const char* key) {
        QList<ValueMover> out;
        const json::Json& entries = json::required(json, key, [](const json::Json& value) {
            if (!value.is_array())
                throw DecodeError(QString(), QStringLiteral("a list"));
            return std::cref(value);
        });
        int index = 0;
        for (const json::Json& entry : entries) {
            try {
                json::requireObject(entry);
                // The values fill ValueMover in the order its fields are declared. Swapping two of
                // the same type, such as valueThen and valueNow, would still compile. The change
                // and its percentage are taken from the answer, not computed here.
                out.append(
                    {json::requiredInt(entry, "printingId"), json::requiredInt(entry, "cardId"),
                     json::requiredText(entry, "name"), json::requiredText(entry, "setCode"),
                     json::optionalText(entry, "collectorNumber").value_or(QString()),
                     json::requiredInt(entry, "copies"), json::requiredReal(entry, "valueThen"),
                     json::requiredReal(entry, "valueNow"), json::requiredReal(entry, "change"),
                     json::optionalReal(entry, "changePercent")});
            } catch (const DecodeError& error) {
                throw error.within(QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(index));
            }
            ++index;
        }
        return out;
    };
    ValueMovers movers;
    movers.days = static_cast<int>(json::requiredInt(json, "days"));
    movers.since = json::required(json, "since", toDate);
    movers.gains = list("gains");
    movers.losses = list("losses");
    return movers;
}

// Only the date is required, so a day without a price keeps its place in the history.
QList<PricePoint> pricePointsFromJson(const nlohmann::ordered_json& json) {
    return pointsFromJson<PricePoint>(json, [](const json::Json& point) {
        return PricePoint{json::required(point, "date", toDate),
                          json::optionalReal(point, "normal"), json::optionalReal(point, "foil")};
    });
}

// Unlike a price, the value and the copies must be there on each day; a point lacking either is an
// error.
QList<ValuePoint> valuePointsFromJson(const nlohmann::ordered_json& json) {
    return pointsFromJson<ValuePoint>(json, [](const json::Json& point) {
        return ValuePoint{json::required(point, "date", toDate), json::requiredReal(point, "value"),
                          json::requiredInt(point, "cards")};
    });
}

ValueChange valueChange(const QList<ValuePoint>& points, int days) {
    if (points.isEmpty())
        return {};
    const ValuePoint& last = points.back();
    // Counts back by position, relying on one point a day. With 40 points and 30 days the start is
    // index 9 and the last is 39; with 10 points the index would be -21, so it is held at 0. A
    // single point is both start and end, giving an amount of 0.
    const ValuePoint& start = points.at(std::max<qsizetype>(0, points.size() - 1 - days));
    ValueChange change{last.value - start.value, std::nullopt};
    // From 80 to 100 the amount is 20 and the percentage 25. A start of 0 leaves it empty, which
    // avoids dividing by zero.
    if (start.value > 0)
        change.percent = 100.0 * change.amount / start.value;
    return change;
}

QCoro::Task<QList<PricePoint>> PriceHistoryRepository::printingPrices(qint64 printingId, int days) {
    // A local copy keeps the client alive through the await even if this repository is destroyed
    // meanwhile. The other fetches do the same.
    const auto client = m_client;
    QueryParams query;
    // The currency is asked for explicitly because PricePoint holds euros.
    query.add(QStringLiteral("days"), days).add(QStringLiteral("currency"), QStringLiteral("eur"));
    const ApiResponse response =
        co_await client->get(endpoints::printingPrices(printingId), std::move(query));
    co_return pricePointsFromJson(response.bareObject());
}

QCoro::Task<QList<ValuePoint>> PriceHistoryRepository::valueHistory(int days) {
    const auto client = m_client;
    QueryParams query;
    query.add(QStringLiteral("days"), days);
    const ApiResponse response =
        co_await client->get(endpoints::collectionValueHistory, std::move(query));
    co_return valuePointsFromJson(response.bareObject());
}

QCoro::Task<ValueMovers> PriceHistoryRepository::movers(int days) {
    const auto client = m_client;
    QueryParams query;
    query.add(QStringLiteral("days"), days);
    const ApiResponse response =
        co_await client->get(endpoints::collectionMovers, std::move(query));
    co_return response.bareRecord<ValueMovers>();
}

QCoro::Task<CatalogueInfo> PriceHistoryRepository::catalogue() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::catalogue);
    co_return response.bareRecord<CatalogueInfo>();
}

} // namespace lumora

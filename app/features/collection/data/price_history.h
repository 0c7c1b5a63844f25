#pragma once

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace lumora {

class ApiClient;

// A printing's prices on one day, in euros; none where the catalogue had no price yet.
struct PricePoint {
    QDate date;
    std::optional<double> normal;
    std::optional<double> foil;
};

// The collection on one day: its value in euros at that day's prices, and its copies.
struct ValuePoint {
    QDate date;
    double value = 0;
    qint64 cards = 0;
};

// Which catalogue the backend answers from, and the day of its prices.
struct CatalogueInfo {
    qint64 generation = 0;
    QDateTime updatedAt;
    QDate pricesDate;
    qint64 printings = 0;
    qint64 cards = 0;
    qint64 sets = 0;

    static CatalogueInfo fromJson(const nlohmann::ordered_json& json);
};

// An owned printing whose copies gained or lost value over a period: their worth then and now.
struct ValueMover {
    qint64 printingId = 0;
    qint64 cardId = 0;
    QString name;
    QString setCode;
    QString collectorNumber;
    qint64 copies = 0;
    double valueThen = 0;
    double valueNow = 0;
    double change = 0;
    std::optional<double> changePercent;
};
// The biggest gains (largest first) and losses (largest first) since `since`.
struct ValueMovers {
    int days = 0;
    QDate since;
    QList<ValueMover> gains;
    QList<ValueMover> losses;

    static ValueMovers fromJson(const nlohmann::ordered_json& json);
};

// Both answers are a list of one point a day, oldest first; a point that does not read as one
// is a DecodeError naming it.
QList<PricePoint> pricePointsFromJson(const nlohmann::ordered_json& json);
QList<ValuePoint> valuePointsFromJson(const nlohmann::ordered_json& json);

// The change of the value over the last `days` days of the points: from the point `days` before
// the last one (or the first point when there are fewer) to the last one.
struct ValueChange {
    double amount = 0;
    // None when the start was worth nothing.
    std::optional<double> percent;
};
ValueChange valueChange(const QList<ValuePoint>& points, int days);

// Price and value histories and the catalogue's state, from the backend.
class PriceHistoryRepository {
public:
    // How far back the client asks; the screens show the last 30, 90, 180 or 365 days of it.
    static constexpr int historyDays = 365;

    explicit PriceHistoryRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<QList<PricePoint>> printingPrices(qint64 printingId, int days = historyDays);
    QCoro::Task<QList<ValuePoint>> valueHistory(int days = historyDays);
    QCoro::Task<CatalogueInfo> catalogue();
    QCoro::Task<ValueMovers> movers(int days);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora

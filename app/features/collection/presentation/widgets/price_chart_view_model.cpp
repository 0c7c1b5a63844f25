/*
 * Turns one printing's price history into the parallel lists a chart draws, together with the
 * state that says whether they can be drawn. No prices are stored here: the getters reread the
 * provider, and the subscription held in `m_watch` only signals when to do so. `labels()` and
 * `pricesOf()` cut the same tail of the same history, so equal indexes mean the same day. The
 * catalogue's price date comes from a second provider, whatever printing is set.
 */
#include "features/collection/presentation/widgets/price_chart_view_model.h"

#include "features/collection/data/collection_providers.h"

#include <algorithm>

namespace lumora {

namespace {

// The last `days` points (all of them when there are fewer).
QList<PricePoint> lastDays(const QList<PricePoint>& points, int days) {
    // With 200 points and 90 days the cut starts at 110; with 40 points the difference is -50,
    // raised to 0, and the whole list comes back.
    return points.mid(std::max<qsizetype>(0, points.size() - days));
}

} // namespace

PriceChartViewModel::PriceChartViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(catalogueInfoProvider, [this] { emit catalogueChanged(); });
}

void PriceChartViewModel::setPrintingId(int id) {
    if (id == m_printingId)
        return;
    m_printingId = id;
    // Zero or a negative id means no printing: the subscription is dropped and `state()` answers
    // Idle.
    if (id > 0)
        m_watch = scope().watch(printingPricesProvider(id), [this] { emit historyChanged(); });
    else
        m_watch.reset();
    emit printingIdChanged();
    emit historyChanged();
}

void PriceChartViewModel::setDays(int days) {
    // Clamped before the comparison, so an out-of-range request that lands on the current period
    // signals nothing.
    days = std::clamp(days, 1, PriceHistoryRepository::historyDays);
    if (days == m_days)
        return;
    m_days = days;
    emit daysChanged();
    emit historyChanged();
}

PriceChartViewModel::State PriceChartViewModel::state() const {
    if (m_printingId <= 0 || !m_watch.isActive())
        return State::Idle;
    const auto& prices = scope().read(printingPricesProvider(m_printingId));
    // Tested before the value, so a result carrying both reports Error.
    if (prices.hasError())
        return State::Error;
    return prices.hasValue() ? State::Ready : State::Loading;
}

QString PriceChartViewModel::errorText() const {
    if (state() != State::Error)
        return {};
    return scope().read(printingPricesProvider(m_printingId)).errorText();
}

QVariantList PriceChartViewModel::labels() const {
    QVariantList out;
    if (state() != State::Ready)
        return out;
    for (const PricePoint& point :
         lastDays(scope().read(printingPricesProvider(m_printingId)).value(), m_days))
        out.append(point.date.toString(QStringLiteral("dd/MM/yyyy")));
    return out;
}

QVariantList PriceChartViewModel::pricesOf(bool foil) const {
    QVariantList out;
    if (state() != State::Ready)
        return out;
    for (const PricePoint& point :
         lastDays(scope().read(printingPricesProvider(m_printingId)).value(), m_days)) {
        const auto& price = foil ? point.foil : point.normal;
        // A day without a price keeps its place as an invalid QVariant, or later prices would
        // slide under the wrong labels.
        out.append(price ? QVariant(*price) : QVariant());
    }
    return out;
}

QVariantList PriceChartViewModel::normalPrices() const {
    return pricesOf(false);
}

QVariantList PriceChartViewModel::foilPrices() const {
    return pricesOf(true);
}

bool PriceChartViewModel::hasFoil() const {
    if (state() != State::Ready)
        return false;
    const auto points =
        lastDays(scope().read(printingPricesProvider(m_printingId)).value(), m_days);
    return std::any_of(points.begin(), points.end(),
                       [](const PricePoint& point) { return point.foil.has_value(); });
}

QString PriceChartViewModel::pricesDateText() const {
    const auto& info = scope().read(catalogueInfoProvider);
    if (!info.hasValue() || info.hasError() || !info.value().pricesDate.isValid())
        return {};
    return tr("Prix du %1").arg(info.value().pricesDate.toString(QStringLiteral("dd/MM/yyyy")));
}

bool PriceChartViewModel::pricesStale() const {
    const auto& info = scope().read(catalogueInfoProvider);
    if (!info.hasValue() || info.hasError() || !info.value().pricesDate.isValid())
        return false;
    // Strictly more: 7 days old is not yet stale, 8 is.
    return info.value().pricesDate.daysTo(QDate::currentDate()) > staleAfterDays;
}

void PriceChartViewModel::retry() {
    if (m_printingId <= 0)
        return;
    scope().invalidate(printingPricesProvider(m_printingId));
    scope().read(printingPricesProvider(m_printingId));
    emit historyChanged();
}

} // namespace lumora

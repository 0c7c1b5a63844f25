#pragma once

#include "core/state/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One printing's price over the last `days` days (30, 90, 180 or 365) for the card detail's
// chart: the days' labels and the normal and foil prices, the day of the catalogue's prices and
// whether they are old. The year is fetched once; changing the period only shows more or less
// of it.
class PriceChartViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int printingId READ printingId WRITE setPrintingId NOTIFY printingIdChanged)
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(State state READ state NOTIFY historyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY historyChanged)
    // "dd/MM/yyyy", oldest first, and the prices of those days (numbers, or null).
    Q_PROPERTY(QVariantList labels READ labels NOTIFY historyChanged)
    Q_PROPERTY(QVariantList normalPrices READ normalPrices NOTIFY historyChanged)
    Q_PROPERTY(QVariantList foilPrices READ foilPrices NOTIFY historyChanged)
    // Whether the printing ever had a foil price in the period (the foil line shows only then).
    Q_PROPERTY(bool hasFoil READ hasFoil NOTIFY historyChanged)
    // "Prix du 31/12/2026"; empty until the catalogue's state arrived.
    Q_PROPERTY(QString pricesDateText READ pricesDateText NOTIFY catalogueChanged)
    // More than 7 days old.
    Q_PROPERTY(bool pricesStale READ pricesStale NOTIFY catalogueChanged)

public:
    enum class State { Idle, Loading, Error, Ready };
    Q_ENUM(State)

    explicit PriceChartViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    int printingId() const { return m_printingId; }
    void setPrintingId(int id);
    int days() const { return m_days; }
    void setDays(int days);
    State state() const;
    QString errorText() const;
    QVariantList labels() const;
    QVariantList normalPrices() const;
    QVariantList foilPrices() const;
    bool hasFoil() const;
    QString pricesDateText() const;
    bool pricesStale() const;

    // Asks for the printing's prices again (after an error).
    Q_INVOKABLE void retry();

    // How old the catalogue's prices may be before the page warns.
    static constexpr int staleAfterDays = 7;

Q_SIGNALS:
    void printingIdChanged();
    void daysChanged();
    void historyChanged();
    void catalogueChanged();

private:
    QVariantList pricesOf(bool foil) const;

    int m_printingId = 0;
    int m_days = 90;
    Subscription m_watch;
};

} // namespace lumora

#pragma once

#include "core/state/providers.h"
#include "core/state/view_model.h"
#include "features/collection/data/card_filter.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The filter sheet's logic. It edits the filter of one list live: every choice replaces the
// filter at once (the list behind the sheet reloads while it is open), so "Appliquer" only
// closes the sheet. Which list is given by `target`.
class CardFilterSheetModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Target target READ target WRITE setTarget NOTIFY targetChanged)
    // The chips' labels, in the language of the moment.
    Q_PROPERTY(QVariantList colorOptions READ colorOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList rarityOptions READ rarityOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList formatOptions READ formatOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList directionOptions READ directionOptions NOTIFY optionsChanged)
    Q_PROPERTY(QStringList colors READ colors NOTIFY filterChanged)
    Q_PROPERTY(QString rarity READ rarity NOTIFY filterChanged)
    Q_PROPERTY(QString formatLegal READ formatLegal NOTIFY filterChanged)
    // The effective order: "name" and "asc" when the filter leaves them out.
    Q_PROPERTY(QString sort READ sort NOTIFY filterChanged)
    Q_PROPERTY(QString direction READ direction NOTIFY filterChanged)
    // Digital-only cards in the list; offered for the catalogue only (a collection shows all it
    // holds).
    Q_PROPERTY(bool includeDigital READ includeDigital NOTIFY filterChanged)
    Q_PROPERTY(bool offersDigital READ offersDigital NOTIFY targetChanged)
    // The price fields' texts when the sheet opened (5.0 for five euros; empty without a bound).
    Q_PROPERTY(QString initialPriceMin READ initialPriceMin NOTIFY targetChanged)
    Q_PROPERTY(QString initialPriceMax READ initialPriceMax NOTIFY targetChanged)

public:
    enum class Target { Search, Collection };
    Q_ENUM(Target)

    explicit CardFilterSheetModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    // A price field's text as a bound: a decimal number with a point, spaces around ignored;
    // anything else (empty, a comma) is no number.
    static std::optional<double> parsePrice(const QString& text);
    static QString priceText(const std::optional<double>& price);

    Target target() const { return m_target; }
    void setTarget(Target target);

    static QVariantList colorOptions();
    static QVariantList rarityOptions();
    static QVariantList formatOptions();
    static QVariantList sortOptions();
    static QVariantList directionOptions();

    QStringList colors() const;
    QString rarity() const;
    QString formatLegal() const;
    QString sort() const;
    QString direction() const;
    bool includeDigital() const;
    bool offersDigital() const { return m_target == Target::Search; }
    QString initialPriceMin() const { return m_initialPriceMin; }
    QString initialPriceMax() const { return m_initialPriceMax; }

    Q_INVOKABLE void toggleColor(const QString& code);
    Q_INVOKABLE void toggleRarity(const QString& key);
    Q_INVOKABLE void toggleFormat(const QString& key);
    Q_INVOKABLE void chooseSort(const QString& key);
    Q_INVOKABLE void chooseDirection(const QString& key);
    Q_INVOKABLE void toggleDigital();
    // A price field's text after an edit; only a number changes the bound.
    Q_INVOKABLE void editPriceMin(const QString& text);
    Q_INVOKABLE void editPriceMax(const QString& text);
    // Puts back the list's starting filter (the collection keeps its restriction to owned cards).
    Q_INVOKABLE void resetAll();

Q_SIGNALS:
    void filterChanged();
    void targetChanged();
    // Only when the interface language changes (see ViewModel).
    void optionsChanged();

private:
    const StateProvider<CardFilterPtr>& provider() const;
    CardFilterPtr filter() const;
    void replace(const CardFilter::Changes& changes);
    void readPrices();

    Target m_target = Target::Search;
    QString m_initialPriceMin;
    QString m_initialPriceMax;
};

} // namespace lumora

#pragma once

#include "core/state/view_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One line of the gains and losses page, as it shows.
class MoverRow {
    Q_GADGET
    QML_VALUE_TYPE(moverRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // "KHM · 139 · × 4"
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    // "8.24 € → 10.24 €"
    Q_PROPERTY(QString valuesText MEMBER valuesText CONSTANT)
    // "+2.00 € (+24.3 %)"
    Q_PROPERTY(QString changeText MEMBER changeText CONSTANT)
    Q_PROPERTY(bool gain MEMBER gain CONSTANT)

public:
    QString name;
    QString detail;
    QString valuesText;
    QString changeText;
    bool gain = false;
};

// The collection's 10 biggest gains and 10 biggest losses over the last month, opened from the
// home page's value card.
class ValueMoversViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY moversChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY moversChanged)
    // "Depuis le 02/12/2026"
    Q_PROPERTY(QString sinceText READ sinceText NOTIFY moversChanged)
    // MoverRow values, biggest first.
    Q_PROPERTY(QVariantList gains READ gains NOTIFY moversChanged)
    Q_PROPERTY(QVariantList losses READ losses NOTIFY moversChanged)

public:
    enum class State { Loading, Error, Ready };
    Q_ENUM(State)

    explicit ValueMoversViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    State state() const;
    QString errorText() const;
    QString sinceText() const;
    QVariantList gains() const;
    QVariantList losses() const;

    Q_INVOKABLE void retry();

Q_SIGNALS:
    void moversChanged();
};

} // namespace lumora

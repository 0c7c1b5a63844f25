/*
 * Shows the biggest gains and losses of the collection's value as finished text rows. The
 * provider's state is the only source: state() sorts it into loading, failed or ready, and the
 * other getters ask state() first, so value() is read only when Ready. Both lists are rebuilt by
 * rowsOf at each read, and one signal covers them all.
 */
#include "features/home/presentation/screens/value_movers_view_model.h"

#include "features/collection/data/collection_providers.h"
#include "shared/models/card_roles.h"

namespace lumora {

namespace {

QVariantList rowsOf(const QList<ValueMover>& movers) {
    QVariantList rows;
    for (const ValueMover& mover : movers) {
        MoverRow row;
        row.name = mover.name;
        // The parts are gathered in a list so that a card without a collector number leaves no
        // empty place between separators: "KHM · × 4".
        QStringList detail{mover.setCode.toUpper()};
        if (!mover.collectorNumber.isEmpty())
            detail << mover.collectorNumber;
        detail << QStringLiteral("× %1").arg(mover.copies);
        row.detail = detail.join(QStringLiteral(" · "));
        row.valuesText =
            eurosText(mover.valueThen) + QStringLiteral(" → ") + eurosText(mover.valueNow);
        // A change of exactly 0 is not a gain and gets no plus.
        row.gain = mover.change > 0;
        const QString sign = row.gain ? QStringLiteral("+") : QString();
        row.changeText = sign + eurosText(mover.change);
        // The percentage is optional, and without one the brackets are left out. QString::number
        // writes the minus of a fall itself, so only the plus is passed in.
        if (mover.changePercent)
            row.changeText += QStringLiteral(" (%1%2 %)")
                                  .arg(sign, QString::number(*mover.changePercent, 'f', 1));
        rows.append(QVariant::fromValue(row));
    }
    return rows;
}

} // namespace

ValueMoversViewModel::ValueMoversViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(valueMoversProvider, [this] { emit moversChanged(); });
}

ValueMoversViewModel::State ValueMoversViewModel::state() const {
    const auto& movers = scope().read(valueMoversProvider);
    if (movers.hasError())
        return State::Error;
    return movers.hasValue() ? State::Ready : State::Loading;
}

QString ValueMoversViewModel::errorText() const {
    return state() == State::Error ? scope().read(valueMoversProvider).errorText() : QString();
}

QString ValueMoversViewModel::sinceText() const {
    if (state() != State::Ready)
        return {};
    return tr("Depuis le %1")
        .arg(
            scope().read(valueMoversProvider).value().since.toString(QStringLiteral("dd/MM/yyyy")));
}

QVariantList ValueMoversViewModel::gains() const {
    return state() == State::Ready ? rowsOf(scope().read(valueMoversProvider).value().gains)
                                   : QVariantList();
}

QVariantList ValueMoversViewModel::losses() const {
    return state() == State::Ready ? rowsOf(scope().read(valueMoversProvider).value().losses)
                                   : QVariantList();
}

// The read after the invalidation asks for the movers at once, and the signal makes the page read
// the state again.
void ValueMoversViewModel::retry() {
    scope().invalidate(valueMoversProvider);
    scope().read(valueMoversProvider);
    emit moversChanged();
}

} // namespace lumora

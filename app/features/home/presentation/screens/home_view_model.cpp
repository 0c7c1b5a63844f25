/*
 * Turns four provider states (statistics, value history, goals, recent cards) into the home page's
 * sections and finished texts. A provider's change reaches the page as that section's signal, and
 * the getters then read the state again and format it on the spot; only the recent cards are
 * copied, into m_recent. Each section tests for an error before a value, so a failed state counts
 * as failed even if it still holds one. The goals go through m_goals, taken once in the
 * constructor, for listing, reloading and deleting.
 */
#include "features/home/presentation/screens/home_view_model.h"

#include "core/logging.h"
#include "core/messages/failure_report.h"
#include "features/collection/data/collection_providers.h"
#include "features/goals/data/goals_providers.h"
#include "shared/models/json_fields.h"

#include <algorithm>

namespace lumora {

namespace {

// QString::number ignores the language: 1234.5 gives "1234.50", with a dot and no thousands
// separator.
QString twoDecimals(double value) {
    return QString::number(value, 'f', 2);
}

} // namespace

HomeViewModel::HomeViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(collectionStatsProvider, [this] { statsArrived(); });
    watch(valueHistoryProvider, [this] { emit valueHistoryChanged(); });
    m_goals = read(goalsProvider);
    watch(goalsProvider, [this] { emit goalsChanged(); });
    // m_recent is built with a null parent, so it gets one here. As a member it is destroyed
    // before the QObject base deletes its children, and leaves the parent's list then, so it is
    // not deleted twice.
    m_recent.setParent(this);
    watch(recentlyAddedProvider, [this] { recentArrived(); });
    // Run once by hand, so that a state already held when the page opens fills m_recent, and a
    // failure already there is logged, without waiting for a change.
    statsArrived();
    recentArrived();
}

// The rows are replaced before the signal, so whoever reads recentCards on recentChanged finds the
// new ones. An error or a first load empties the list.
void HomeViewModel::recentArrived() {
    const auto& state = scope().read(recentlyAddedProvider);
    m_recent.setRows(state.hasValue() && !state.hasError() ? state.value() : QList<CardModel>());
    emit recentChanged();
}

// A failure here is not shown (the card simply is not there), so it is logged.
void HomeViewModel::statsArrived() {
    const auto& state = read(collectionStatsProvider);
    if (state.hasError())
        qCWarning(lumoraUi).noquote() << "Collection statistics unavailable:" << state.errorText();
    emit statsChanged();
}

HomeViewModel::Section HomeViewModel::stats() const {
    const auto& state = scope().read(collectionStatsProvider);
    if (state.hasError())
        return Section::Hidden;
    return state.hasValue() ? Section::Ready : Section::Loading;
}

namespace {

// Without a usable value the map is empty and each lookup in it converts to 0, so the texts read
// "0 / 0" or "0.00 €" instead of needing a case of their own.
QVariantMap shownStats(ProviderContainer& scope) {
    const auto& state = scope.read(collectionStatsProvider);
    return state.hasValue() && !state.hasError() ? state.value() : QVariantMap();
}

} // namespace

QString HomeViewModel::ownedText() const {
    const QVariantMap stats = shownStats(scope());
    return QStringLiteral("%1 / %2")
        .arg(stats.value(QStringLiteral("owned")).toLongLong())
        .arg(stats.value(QStringLiteral("total")).toLongLong());
}

QString HomeViewModel::valueText() const {
    return twoDecimals(shownStats(scope()).value(QStringLiteral("valueEur")).toDouble()) +
           QStringLiteral(" €");
}

QString HomeViewModel::completionText() const {
    const double percentage = shownStats(scope()).value(QStringLiteral("percentage")).toDouble();
    return tr("%1 % complété").arg(QString::number(percentage, 'f', 1));
}

QString HomeViewModel::purchaseText() const {
    const QVariantMap stats = shownStats(scope());
    if (stats.value(QStringLiteral("purchasedCopies")).toLongLong() <= 0)
        return {};
    const double gain = stats.value(QStringLiteral("gainEur")).toDouble();
    // The sign is written apart from the number because a loss uses the typographic minus: -3.5
    // becomes "−3.50 €", and abs keeps a second minus out. A gain of exactly 0 reads "+0.00 €".
    const QString signedGain = (gain >= 0 ? QStringLiteral("+") : QStringLiteral("−")) +
                               twoDecimals(std::abs(gain)) + QStringLiteral(" €");
    return tr("Achats : %1 € · %2 aujourd'hui")
        .arg(twoDecimals(stats.value(QStringLiteral("purchaseCostEur")).toDouble()), signedGain);
}

double HomeViewModel::completion() const {
    const double percentage = shownStats(scope()).value(QStringLiteral("percentage")).toDouble();
    return std::clamp(percentage / 100.0, 0.0, 1.0);
}

namespace {

QList<ValuePoint> shownValues(ProviderContainer& scope) {
    const auto& state = scope.read(valueHistoryProvider);
    return state.hasValue() && !state.hasError() ? state.value() : QList<ValuePoint>();
}

} // namespace

HomeViewModel::Section HomeViewModel::valueHistory() const {
    const auto& state = scope().read(valueHistoryProvider);
    if (state.hasError())
        return Section::Hidden;
    if (!state.hasValue())
        return Section::Loading;
    return state.value().isEmpty() ? Section::Empty : Section::Ready;
}

QVariantList HomeViewModel::valueLabels() const {
    QVariantList out;
    const QList<ValuePoint> points = shownValues(scope());
    // Keeps the last chartDays points: of 120, mid(30) leaves 90; of 20, the start would be -70
    // and is held at 0, so all stay. Points are counted here, not calendar days.
    for (const ValuePoint& point : points.mid(std::max<qsizetype>(0, points.size() - chartDays)))
        out.append(point.date.toString(QStringLiteral("dd/MM/yyyy")));
    return out;
}

QVariantList HomeViewModel::valuePoints() const {
    QVariantList out;
    const QList<ValuePoint> points = shownValues(scope());
    // The same cut as in valueLabels, so that label and value at one index belong to the same
    // point.
    for (const ValuePoint& point : points.mid(std::max<qsizetype>(0, points.size() - chartDays)))
        out.append(point.value);
    return out;
}

QString HomeViewModel::valueChangeText() const {
    const QList<ValuePoint> points = shownValues(scope());
    if (points.isEmpty())
        return {};
    const ValueChange change = valueChange(points, changeDays);
    // A change of 0.003 is shown as 0.00 and so gets no plus. A loss needs no sign here, as the
    // number brings its own minus. The percentage takes its sign from the amount too.
    const QString sign = change.amount > 0.004 ? QStringLiteral("+") : QString();
    QString text = sign + twoDecimals(change.amount) + QStringLiteral(" €");
    if (change.percent)
        text += QStringLiteral(" (%1%2 %)").arg(sign, QString::number(*change.percent, 'f', 1));
    return tr("%1 en %2 jours").arg(text).arg(changeDays);
}

int HomeViewModel::valueTrend() const {
    const ValueChange change = valueChange(shownValues(scope()), changeDays);
    // The same 0.004 bound as the plus in valueChangeText, so text and trend agree on what is a
    // gain.
    return change.amount > 0.004 ? 1 : change.amount < -0.004 ? -1 : 0;
}

HomeViewModel::Section HomeViewModel::goals() const {
    const GoalsState& state = m_goals->state();
    if (state.hasError())
        return Section::Error;
    if (!state.hasValue())
        return Section::Loading;
    return state.value().isEmpty() ? Section::Empty : Section::Ready;
}

QVariantList HomeViewModel::goalItems() const {
    return json::toVariantList(m_goals->currentItems());
}

HomeViewModel::Section HomeViewModel::recent() const {
    const auto& state = scope().read(recentlyAddedProvider);
    if (state.hasError())
        return Section::Error;
    if (!state.hasValue())
        return Section::Loading;
    return state.value().isEmpty() ? Section::Empty : Section::Ready;
}

void HomeViewModel::refresh() {
    // Each is asked for at once, in this order, rather than on the next turn of the event loop.
    invalidateCollectionValue(scope());
    read(collectionStatsProvider);
    read(valueHistoryProvider);
    // The list is asked for again while the goals shown stay (a new holder would start empty).
    m_goals->reload();
    scope().invalidate(recentlyAddedProvider);
    read(recentlyAddedProvider);
}

void HomeViewModel::deleteGoal(qint64 id) {
    QString name;
    // Looked up first because the failure text below is put together before the removal is asked
    // for. An unknown id leaves the name empty and the removal is still tried.
    for (const GoalModel& goal : m_goals->currentItems())
        if (goal.id() == id)
            name = goal.name();
    attemptReportingFailure(
        [goals = QPointer<GoalsNotifier>(m_goals), id]() -> QCoro::Task<> {
            // The pointer is checked when the task runs: if the notifier is gone by then, the task
            // ends without removing anything.
            if (goals)
                co_await goals->remove(id);
        },
        tr("L'objectif « %1 » n'a pas été supprimé").arg(name));
}

} // namespace lumora

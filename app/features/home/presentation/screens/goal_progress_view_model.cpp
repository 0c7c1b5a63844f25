/*
 * Tells a goal tile how far its goal has come, by watching the progress provider of the goal it is
 * given. The getters cache nothing and read the provider when asked. countText and fraction go
 * through state first, so value() is taken only when Ready.
 */
#include "features/home/presentation/screens/goal_progress_view_model.h"

#include "features/goals/data/goals_providers.h"

#include <algorithm>

namespace lumora {

GoalProgressViewModel::GoalProgressViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {}

void GoalProgressViewModel::setGoalId(int id) {
    // The id alone does not settle it: m_goalId starts at 0, so a first call with 0 must still
    // start the watch.
    if (id == m_goalId && m_watch.isActive())
        return;
    m_goalId = id;
    m_watch = scope().watch(goalProgressProvider(id), [this] { emit progressChanged(); });
    emit goalIdChanged();
    emit progressChanged();
}

GoalProgressViewModel::State GoalProgressViewModel::state() const {
    if (!m_watch.isActive())
        return State::Idle;
    const auto& progress = scope().read(goalProgressProvider(m_goalId));
    if (progress.hasError())
        return State::Error;
    return progress.hasValue() ? State::Ready : State::Loading;
}

QString GoalProgressViewModel::countText() const {
    if (state() != State::Ready)
        return {};
    const GoalProgress& progress = scope().read(goalProgressProvider(m_goalId)).value();
    return QStringLiteral("%1 / %2").arg(progress.owned()).arg(progress.total());
}

double GoalProgressViewModel::fraction() const {
    if (state() != State::Ready)
        return 0;
    const GoalProgress& progress = scope().read(goalProgressProvider(m_goalId)).value();
    if (progress.total() < 1)
        return 0;
    // 5 owned of 4 would give 1.25 and is held at 1.
    return std::clamp(double(progress.owned()) / double(progress.total()), 0.0, 1.0);
}

} // namespace lumora

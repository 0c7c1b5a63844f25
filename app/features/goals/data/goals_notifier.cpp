/*
 * Keeps the goal list in step with the backend by applying each operation's answer to the list
 * already held, without fetching it again. An operation first awaits the repository, then checks
 * that the notifier still exists, then publishes a new list. An exception leaves the coroutine at
 * the await, before the list is touched.
 */
#include "features/goals/data/goals_notifier.h"

#include "features/goals/data/goals_providers.h"
#include "features/goals/data/goals_repository.h"

namespace lumora {

// The base class is initialised first, so its loader copies the repository before the member takes
// it by move.
GoalsNotifier::GoalsNotifier(std::shared_ptr<GoalsRepository> repository, ProviderContainer* scope)
    : ListHolder([repository] { return repository->getGoals(); })
    , m_repository(std::move(repository))
    , m_scope(scope) {}

// The container is held through a QPointer, so a call after its destruction does nothing.
void GoalsNotifier::progressChanged(qint64 id) {
    if (m_scope)
        m_scope->invalidate(goalProgressProvider(id));
}

QCoro::Task<GoalModel> GoalsNotifier::create(QString name, std::optional<QString> description,
                                             std::optional<json::Json> criteria) {
    // Both locals are taken before the suspension: the notifier can be destroyed during the
    // request, and the repository must outlive it. The created goal is returned to the caller even
    // then.
    QPointer<GoalsNotifier> self(this);
    const auto repository = m_repository;
    GoalModel created = co_await repository->createGoal(std::move(name), std::move(description),
                                                        std::move(criteria));
    if (self) {
        // Read after the await, so changes made to the list during the request are kept.
        QList<GoalModel> goals = self->currentItems();
        goals.append(created);
        self->setItems(std::move(goals));
    }
    co_return created;
}

QCoro::Task<GoalModel> GoalsNotifier::editGoal(qint64 id, QString name,
                                               std::optional<QString> description,
                                               std::optional<json::Json> criteria) {
    QPointer<GoalsNotifier> self(this);
    const auto repository = m_repository;
    GoalModel updated = co_await repository->updateGoal(id, std::move(name), std::move(description),
                                                        std::move(criteria));
    if (self) {
        QList<GoalModel> goals = self->currentItems();
        // A goal no longer in the list is not added back; the caller still gets the updated one.
        for (GoalModel& goal : goals) {
            if (goal.id() == id)
                goal = updated;
        }
        self->setItems(std::move(goals));
        self->progressChanged(id);
    }
    co_return updated;
}

QCoro::Task<> GoalsNotifier::remove(qint64 id) {
    QPointer<GoalsNotifier> self(this);
    const auto repository = m_repository;
    co_await repository->deleteGoal(id);
    if (!self)
        co_return;
    QList<GoalModel> goals = self->currentItems();
    // Runs after the backend has confirmed, so a failed deletion leaves the goal visible. An id
    // not in the list removes nothing.
    goals.removeIf([id](const GoalModel& goal) { return goal.id() == id; });
    self->setItems(std::move(goals));
    self->progressChanged(id);
}

} // namespace lumora

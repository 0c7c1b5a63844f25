#pragma once

#include "core/state/list_holder.h"
#include "shared/models/goal_model.h"

#include <QPointer>
#include <memory>

namespace lumora {

class GoalsRepository;
class ProviderContainer;

using GoalsState = AsyncValue<QList<GoalModel>>;

// The user's goals, loaded once and then changed only from the backend's answers to the
// operations below (a new goal at the end, an edited one in its place). A failure passes to the
// caller and changes nothing. Editing or removing a goal drops its progress, which is fetched
// again by whoever still shows it.
class GoalsNotifier : public ListHolder<GoalModel> {
    Q_OBJECT
public:
    GoalsNotifier(std::shared_ptr<GoalsRepository> repository, ProviderContainer* scope);

    QCoro::Task<GoalModel> create(QString name, std::optional<QString> description,
                                  std::optional<json::Json> criteria);
    QCoro::Task<GoalModel> editGoal(qint64 id, QString name, std::optional<QString> description,
                                    std::optional<json::Json> criteria);
    QCoro::Task<> remove(qint64 id);

private:
    void progressChanged(qint64 id);

    std::shared_ptr<GoalsRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
};

} // namespace lumora

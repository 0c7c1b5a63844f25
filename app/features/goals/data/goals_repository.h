#pragma once

#include "shared/models/goal_model.h"
#include "shared/models/goal_progress.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace lumora {

class ApiClient;

// The user's goals on the backend. Stateless; one coroutine per request; failures are the
// client's ApiError, or a DecodeError for a body of the wrong shape.
class GoalsRepository {
public:
    explicit GoalsRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<QList<GoalModel>> getGoals();
    // The description and the criteria are sent only when given.
    QCoro::Task<GoalModel> createGoal(QString name, std::optional<QString> description,
                                      std::optional<json::Json> criteria);
    // The description is always sent (null clears it), the criteria only when given; the target
    // count is always cleared: goals count every matching card.
    QCoro::Task<GoalModel> updateGoal(qint64 id, QString name, std::optional<QString> description,
                                      std::optional<json::Json> criteria);
    QCoro::Task<> deleteGoal(qint64 id);
    QCoro::Task<GoalProgress> getProgress(qint64 id);

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora

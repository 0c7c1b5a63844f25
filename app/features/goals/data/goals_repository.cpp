/*
 * Translates goal operations into HTTP requests and their answers into models. Creating and
 * updating differ in how they treat an absent value: creation leaves the key out, while an update
 * sends null for the description. Failures are not caught, so they reach the awaiting caller.
 */
#include "features/goals/data/goals_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"

namespace lumora {

using Json = json::Json;

QCoro::Task<QList<GoalModel>> GoalsRepository::getGoals() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::goals);
    co_return response.list<GoalModel>();
}

QCoro::Task<GoalModel> GoalsRepository::createGoal(QString name, std::optional<QString> description,
                                                   std::optional<Json> criteria) {
    // Held by the coroutine itself, so the request does not depend on the repository staying
    // alive.
    const auto client = m_client;
    Json body = Json::object();
    body["name"] = name.toStdString();
    // Presence decides, not content: an empty string would be sent as such, and the form passes no
    // value for a blank description.
    if (description)
        body["description"] = description->toStdString();
    if (criteria)
        body["filter_criteria"] = std::move(*criteria);
    const ApiResponse response = co_await client->post(endpoints::goals, std::move(body));
    co_return response.record<GoalModel>();
}

QCoro::Task<GoalModel> GoalsRepository::updateGoal(qint64 id, QString name,
                                                   std::optional<QString> description,
                                                   std::optional<Json> criteria) {
    const auto client = m_client;
    Json body = Json::object();
    body["name"] = name.toStdString();
    // Both branches are wrapped in Json to give the conditional a single type. The explicit null
    // is needed because a PATCH conventionally leaves keys it does not mention unchanged.
    body["description"] = description ? Json(description->toStdString()) : Json(nullptr);
    if (criteria)
        body["filter_criteria"] = std::move(*criteria);
    body["target_count"] = nullptr;
    const QString path = endpoints::goal(id);
    const ApiResponse response = co_await client->patch(path, std::move(body));
    co_return response.record<GoalModel>();
}

QCoro::Task<> GoalsRepository::deleteGoal(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::goal(id);
    // Completion without an exception is the whole result; the answer's body is not read.
    co_await client->del(path);
}

QCoro::Task<GoalProgress> GoalsRepository::getProgress(qint64 id) {
    const auto client = m_client;
    const QString path = endpoints::goalProgress(id);
    const ApiResponse response = co_await client->get(path);
    // Decoded with bareRecord, unlike the goals themselves, which go through record.
    co_return response.bareRecord<GoalProgress>();
}

} // namespace lumora

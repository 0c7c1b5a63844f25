/*
 * Defines how the goals feature builds its objects: a repository over the API client, the
 * session's goal list on top of it, and one progress request per goal id through that same
 * repository.
 */
#include "features/goals/data/goals_providers.h"

#include "core/api/api_providers.h"

namespace lumora {

const Provider<std::shared_ptr<GoalsRepository>> goalsRepositoryProvider(
    QStringLiteral("goalsRepositoryProvider"), Lifetime::KeepAlive,
    [](Ref& ref) { return std::make_shared<GoalsRepository>(ref.read(apiClientProvider)); });

const NotifierProvider<GoalsNotifier> goalsProvider(
    QStringLiteral("goalsProvider"), Scope::Session, Lifetime::KeepAlive, [](Ref& ref) {
        // The container is passed by address; the notifier keeps it in a QPointer.
        return std::make_unique<GoalsNotifier>(ref.read(goalsRepositoryProvider), &ref.container());
    });

const Family<qint64, FutureProvider<GoalProgress>> goalProgressProvider(
    QStringLiteral("goalProgressProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref, const qint64& id) { return ref.read(goalsRepositoryProvider)->getProgress(id); });

} // namespace lumora

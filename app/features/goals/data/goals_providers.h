#pragma once

#include "core/state/providers.h"
#include "features/goals/data/goals_notifier.h"
#include "features/goals/data/goals_repository.h"

#include <memory>

namespace lumora {

extern const Provider<std::shared_ptr<GoalsRepository>> goalsRepositoryProvider;
// The one goal list; created (and loaded) on first use, kept for the run.
extern const NotifierProvider<GoalsNotifier> goalsProvider;
// One goal's progress, by the goal's id; fetched when first watched, dropped with its last
// watcher. Collection changes do not refresh it.
extern const Family<qint64, FutureProvider<GoalProgress>> goalProgressProvider;

} // namespace lumora

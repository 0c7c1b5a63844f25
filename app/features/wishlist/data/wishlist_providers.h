#pragma once

#include "core/state/providers.h"
#include "features/wishlist/data/wishlist_notifier.h"
#include "features/wishlist/data/wishlist_repository.h"

#include <QSet>
#include <memory>

namespace lumora {

extern const Provider<std::shared_ptr<WishlistRepository>> wishlistRepositoryProvider;
// The one wishlist state holder; created (and loaded) on first use, kept for the run.
extern const NotifierProvider<WishlistNotifier> wishlistProvider;
extern const FutureProvider<WishlistStats> wishlistStatsProvider;

// The ids of the cards on the wishlist (none while it loads or after a failed load). Card views
// derive "on the wishlist" from it; it notifies only when the set itself changes.
extern const Provider<QSet<qint64>> wishlistCardIdsProvider;

} // namespace lumora

/*
 * Wires the wishlist together: the repository is built on the API client, the notifier on the
 * repository, and the card id set is derived from the notifier's list.
 */
#include "features/wishlist/data/wishlist_providers.h"

#include "core/api/api_providers.h"

namespace lumora {

const Provider<std::shared_ptr<WishlistRepository>> wishlistRepositoryProvider(
    QStringLiteral("wishlistRepositoryProvider"), Lifetime::KeepAlive,
    [](Ref& ref) { return std::make_shared<WishlistRepository>(ref.read(apiClientProvider)); });

const NotifierProvider<WishlistNotifier> wishlistProvider(
    QStringLiteral("wishlistProvider"), Scope::Session, Lifetime::KeepAlive, [](Ref& ref) {
        // The notifier receives its container so that it can invalidate wishlistStatsProvider
        // after a change.
        return std::make_unique<WishlistNotifier>(ref.read(wishlistRepositoryProvider),
                                                  &ref.container());
    });

const FutureProvider<WishlistStats> wishlistStatsProvider(
    QStringLiteral("wishlistStatsProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref) { return ref.read(wishlistRepositoryProvider)->getStats(); });

// Watching, not just reading, the wishlist recomputes the set when the list changes. It holds card
// ids, not item ids, and two items for one card give a single entry.
const Provider<QSet<qint64>> wishlistCardIdsProvider(
    QStringLiteral("wishlistCardIdsProvider"), Scope::Session, Lifetime::KeepAlive, [](Ref& ref) {
        QSet<qint64> ids;
        for (const WishlistItemModel& item : ref.watch(wishlistProvider)->currentItems())
            ids.insert(item.card().id());
        return ids;
    });

} // namespace lumora

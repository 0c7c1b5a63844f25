/*
 * Keeps the wishlist in memory in step with the backend. Every operation awaits the repository
 * first, then copies the current list, changes the copy and hands it back through setItems.
 * Additions and departures also invalidate the statistics provider, whose figures come from a
 * separate request.
 */
#include "features/wishlist/data/wishlist_notifier.h"

#include "features/wishlist/data/wishlist_providers.h"
#include "features/wishlist/data/wishlist_repository.h"

namespace lumora {

// The base class is initialised before the members, so the loader has copied the shared pointer by
// the time m_repository moves it away.
WishlistNotifier::WishlistNotifier(std::shared_ptr<WishlistRepository> repository,
                                   ProviderContainer* scope)
    : ListHolder([repository] { return repository->getItems(); })
    , m_repository(std::move(repository))
    , m_scope(scope) {}

void WishlistNotifier::statsChanged() {
    if (m_scope)
        m_scope->invalidate(wishlistStatsProvider);
}

QCoro::Task<> WishlistNotifier::add(qint64 cardId) {
    QPointer<WishlistNotifier> self(this);
    // The local copy keeps the repository alive while the request is suspended, even if this
    // notifier is destroyed meanwhile. After the await, members may be reached only through self,
    // once it has been checked.
    const auto repository = m_repository;
    WishlistItemModel created = co_await repository->addItem(cardId);
    if (!self)
        co_return;
    // Read after the await, not before: if two adds overlap, the second to finish appends to a
    // list that already holds the first one's item.
    QList<WishlistItemModel> items = self->currentItems();
    items.append(std::move(created));
    self->setItems(std::move(items));
    self->statsChanged();
}

QCoro::Task<> WishlistNotifier::remove(qint64 itemId) {
    QPointer<WishlistNotifier> self(this);
    const auto repository = m_repository;
    co_await repository->removeItem(itemId);
    if (self)
        self->dropItem(itemId);
}

QCoro::Task<> WishlistNotifier::acquire(qint64 itemId) {
    QPointer<WishlistNotifier> self(this);
    const auto repository = m_repository;
    co_await repository->acquireItem(itemId);
    if (self)
        self->dropItem(itemId);
}

// After the backend took the item off: the list without it, and fresh statistics.
void WishlistNotifier::dropItem(qint64 itemId) {
    QList<WishlistItemModel> items = currentItems();
    items.removeIf([itemId](const WishlistItemModel& item) { return item.id() == itemId; });
    setItems(std::move(items));
    statsChanged();
}

// The statistics are left alone here, unlike in add and dropItem.
QCoro::Task<> WishlistNotifier::updateItem(qint64 itemId, std::optional<double> maxPriceEur,
                                           std::optional<QString> notes, std::optional<bool> foil) {
    QPointer<WishlistNotifier> self(this);
    const auto repository = m_repository;
    WishlistItemModel updated =
        co_await repository->updateItem(itemId, maxPriceEur, std::move(notes), foil);
    if (!self)
        co_return;
    QList<WishlistItemModel> items = self->currentItems();
    // If the item was dropped while the request ran, no id matches and the late answer does not
    // bring it back.
    for (WishlistItemModel& item : items) {
        if (item.id() == itemId)
            item = updated;
    }
    self->setItems(std::move(items));
}

} // namespace lumora

#pragma once

#include "core/state/generation.h"
#include "core/state/providers.h"
#include "shared/models/wishlist_item_model.h"

#include <QPointer>
#include <memory>

namespace lumora {

class WishlistRepository;

using WishlistState = AsyncValue<QList<WishlistItemModel>>;

// The user's wishlist, loaded once and then changed only by the operations below. Each operation
// waits for the backend first and then applies its result to the list as it is at that moment
// (no optimistic change), so several in flight compose. A failure passes to the caller and
// changes nothing.
class WishlistNotifier : public StateHolder<WishlistState> {
    Q_OBJECT
public:
    WishlistNotifier(std::shared_ptr<WishlistRepository> repository, ProviderContainer* scope);

    // Loads the list again, offering the current one meanwhile.
    void reload();

    QCoro::Task<> add(qint64 cardId);
    QCoro::Task<> remove(qint64 itemId);
    QCoro::Task<> updateItem(qint64 itemId, std::optional<double> maxPriceEur,
                             std::optional<QString> notes);
    QCoro::Task<> acquire(qint64 itemId);

    // The list held now; empty while loading the first time or after a failed load.
    QList<WishlistItemModel> currentItems() const;

private:
    static QCoro::Task<> load(QPointer<WishlistNotifier> self,
                              std::shared_ptr<WishlistRepository> repository,
                              Generation::Ticket ticket);
    void setItems(QList<WishlistItemModel> items);
    void dropItem(qint64 itemId);
    void statsChanged();

    std::shared_ptr<WishlistRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
    Generation m_loads;
};

} // namespace lumora

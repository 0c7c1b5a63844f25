#pragma once

#include "core/state/list_holder.h"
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
class WishlistNotifier : public ListHolder<WishlistItemModel> {
    Q_OBJECT
public:
    WishlistNotifier(std::shared_ptr<WishlistRepository> repository, ProviderContainer* scope);

    QCoro::Task<> add(qint64 cardId);
    QCoro::Task<> remove(qint64 itemId);
    QCoro::Task<> updateItem(qint64 itemId, std::optional<double> maxPriceEur,
                             std::optional<QString> notes, std::optional<bool> foil = std::nullopt);
    QCoro::Task<> acquire(qint64 itemId);

private:
    void dropItem(qint64 itemId);
    void statsChanged();

    std::shared_ptr<WishlistRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
};

} // namespace lumora

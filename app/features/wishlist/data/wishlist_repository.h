#pragma once

#include "shared/models/wishlist_item_model.h"
#include "shared/models/wishlist_stats.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace lumora {

class ApiClient;

// The wishlist on the backend. Stateless; one coroutine per request; failures are the client's
// ApiError, or a DecodeError for a body of the wrong shape.
class WishlistRepository {
public:
    explicit WishlistRepository(std::shared_ptr<ApiClient> client)
        : m_client(std::move(client)) {}

    QCoro::Task<QList<WishlistItemModel>> getItems();
    QCoro::Task<WishlistItemModel> addItem(qint64 cardId);
    QCoro::Task<> removeItem(qint64 itemId);
    // Both values are always sent; an absent one clears it on the backend. The finish (foil or
    // not) is sent only when given.
    QCoro::Task<WishlistItemModel> updateItem(qint64 itemId, std::optional<double> maxPriceEur,
                                              std::optional<QString> notes,
                                              std::optional<bool> foil = std::nullopt);
    QCoro::Task<> acquireItem(qint64 itemId);
    QCoro::Task<WishlistStats> getStats();

private:
    std::shared_ptr<ApiClient> m_client;
};

} // namespace lumora

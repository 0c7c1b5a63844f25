/*
 * Turns each wishlist operation into one HTTP request and decodes the answer into models. Nothing
 * is caught here, so a failed request or decoding reaches whoever awaits the task.
 */
#include "features/wishlist/data/wishlist_repository.h"

#include "core/api/api_client.h"
#include "core/api/backend_contract.h"

namespace lumora {

using Json = nlohmann::ordered_json;

QCoro::Task<QList<WishlistItemModel>> WishlistRepository::getItems() {
    // Copied into the coroutine so that the client outlives the suspension even if the repository
    // is destroyed; the other methods do the same.
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::wishlist);
    co_return response.list<WishlistItemModel>();
}

QCoro::Task<WishlistItemModel> WishlistRepository::addItem(qint64 cardId) {
    const auto client = m_client;
    Json body = Json::object();
    body["card_id"] = cardId;
    body["priority"] = 0;
    const ApiResponse response = co_await client->post(endpoints::wishlist, std::move(body));
    co_return response.record<WishlistItemModel>();
}

QCoro::Task<> WishlistRepository::removeItem(qint64 itemId) {
    const auto client = m_client;
    co_await client->del(endpoints::wishlistItem(itemId));
}

QCoro::Task<WishlistItemModel> WishlistRepository::updateItem(qint64 itemId,
                                                              std::optional<double> maxPriceEur,
                                                              std::optional<QString> notes,
                                                              std::optional<bool> foil) {
    const auto client = m_client;
    Json body = Json::object();
    // Json(nullptr) writes an explicit null instead of leaving the key out. A price of 2.5 without
    // a note is sent as {"max_price_eur":2.5,"notes":null}.
    body["max_price_eur"] = maxPriceEur ? Json(*maxPriceEur) : Json(nullptr);
    body["notes"] = notes ? Json(notes->toStdString()) : Json(nullptr);
    // Here a missing value leaves the key out altogether, so false and "not given" are different
    // requests.
    if (foil)
        body["foil"] = *foil;
    const ApiResponse response =
        co_await client->patch(endpoints::wishlistItem(itemId), std::move(body));
    co_return response.record<WishlistItemModel>();
}

QCoro::Task<> WishlistRepository::acquireItem(qint64 itemId) {
    const auto client = m_client;
    co_await client->post(endpoints::wishlistItemAcquire(itemId));
}

QCoro::Task<WishlistStats> WishlistRepository::getStats() {
    const auto client = m_client;
    const ApiResponse response = co_await client->get(endpoints::wishlistStats);
    co_return response.bareRecord<WishlistStats>();
}

} // namespace lumora

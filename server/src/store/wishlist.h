#pragma once

#include "db/database.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// One member of a request body. `present` tells a member left out, which an update leaves as
// it is, from one sent as null, which it clears; `value` alone cannot tell them apart.
template <class T> struct Sent {
    bool present = false;
    std::optional<T> value;
};

struct WishlistChange {
    Sent<double> maxPriceEur;
    Sent<std::string> notes;
    Sent<std::int64_t> priority;
    // Whether the wish is for a foil copy; its alert then looks at the foil prices.
    Sent<bool> foil;
    // How many copies are wanted: 1 to 250.
    Sent<std::int64_t> quantity;
};

// What adding a deck's missing cards did to the wishlist.
struct MissingWished {
    std::int64_t added = 0;   // new wishes
    std::int64_t raised = 0;  // wishes that now ask for more copies
    std::int64_t already = 0; // wishes that asked for enough already
};

class Wishlist {
public:
    Wishlist(db::Connection& db, std::string publicUrl)
        : m_db(db)
        , m_publicUrl(std::move(publicUrl)) {}

    Json items(std::int64_t userId);
    std::optional<Json> item(std::int64_t userId, std::int64_t id);
    bool isWished(std::int64_t userId, std::int64_t cardId);
    std::int64_t add(std::int64_t userId, std::int64_t cardId, const WishlistChange& values);
    // Only the members present in `change` are written.
    void update(std::int64_t userId, std::int64_t id, const WishlistChange& change);
    bool remove(std::int64_t userId, std::int64_t id);
    // Wishes for each card `missing` names, for that many copies: a card already wished for
    // gets no second wish, only its count raised when it asks for fewer.
    MissingWished wishFor(std::int64_t userId,
                          const std::vector<std::pair<std::int64_t, std::int64_t>>& missing);
    bool acquire(std::int64_t userId, std::int64_t id);
    Json stats(std::int64_t userId);

private:
    // An item with its card id in place of the card; attachCards loads all of a list's cards at
    // once.
    Json render(db::Statement& row);
    void attachCards(std::int64_t userId, Json& items);
    db::Connection& m_db;
    std::string m_publicUrl;
};

} // namespace lumora::store

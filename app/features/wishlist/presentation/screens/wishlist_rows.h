#pragma once

#include "core/list/paged_list_model.h"
#include "shared/models/card_roles.h"
#include "shared/models/wishlist_item_model.h"

namespace lumora {

// What a wishlist tile shows: the card (opened from the tile, followed by CardStatus), its name
// and picture, the cheapest price and whether it fired the alert, the ceiling and the note, and
// the edit dialog's starting texts (priceField, noteField).
template <> struct ListRoles<WishlistItemModel> {
    static constexpr const char* record = "item";
    static const QList<ListRole<WishlistItemModel>>& fields();
};

// The wishlist's tiles, in list order; the list comes whole from the wishlist's state.
using WishlistRows = PagedListModel<WishlistItemModel, int>;

} // namespace lumora

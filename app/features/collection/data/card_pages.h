#pragma once

#include "core/list/paged_list_model.h"
#include "features/collection/data/card_filter.h"
#include "shared/models/card_roles.h"

namespace lumora {

class ProviderContainer;

// A paged list of cards for one filter (the catalogue search, the collection).
using CardPageList = PagedListModel<CardModel, CardFilterPtr>;

// Which cards a list pages through: the whole catalogue, or the cards the user owns.
enum class CardSource { Catalogue, Collection };

// The fetcher of a card list: page `page` of the filter, `pageSize` cards a page, asked of the
// collection repository in `scope`. A failed catalogue page writes one warning line.
CardPageList::Fetcher cardPageFetcher(ProviderContainer* scope, CardSource source);

// The catalogue's cards whose name holds a text, page by page, with the backend's defaults for
// everything else (the wishlist's add sheet).
using CardSearchList = PagedListModel<CardModel, QString>;
CardSearchList::Fetcher cardSearchFetcher(ProviderContainer* scope);

} // namespace lumora

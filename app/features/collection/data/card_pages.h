#pragma once

#include "core/list/paged_list_model.h"
#include "core/state/providers.h"
#include "features/collection/data/card_filter.h"
#include "shared/models/card_roles.h"

namespace lumora {

// A paged list of cards for one filter (the catalogue search, the collection).
using CardPageList = PagedListModel<CardModel, CardFilterPtr>;
using CardPageFamily = Family<int, FutureProvider<Page<CardModel>>>;

// The fetcher of a card list whose pages come from `pages` (cardsProvider or
// collectionCardsProvider), which follow their filter themselves: the list's query only tells
// which filter a page belongs to (an answer for an older one is dropped). A page that failed
// earlier is asked for again.
CardPageList::Fetcher cardPageFetcher(ProviderContainer* scope, const CardPageFamily& pages);

} // namespace lumora

#pragma once

#include "core/state/providers.h"
#include "features/collection/data/card_filter.h"
#include "features/collection/data/collection_repository.h"
#include "features/collection/data/price_history.h"

#include <QVariantMap>
#include <memory>

namespace lumora {

// The one CollectionRepository, over the shared API client.
extern const Provider<std::shared_ptr<CollectionRepository>> collectionRepositoryProvider;

// The catalogue search's filter and the collection list's; both outlive their screens.
extern const StateProvider<CardFilterPtr> cardFilterProvider;
extern const StateProvider<CardFilterPtr> collectionFilterProvider;

// The collection's statistics (owned, total, percentage, valueEur); fetched again only when
// invalidated (an ownership change, an import, a refresh of the home page).
extern const FutureProvider<QVariantMap> collectionStatsProvider;
extern const FutureProvider<QList<CardModel>> recentlyAddedProvider;

// Prices over time. A printing's last year of prices while a page shows it; the collection's
// value over the last year, fetched again with the statistics; the catalogue's state (its date,
// generation and the day of its prices) once a session.
extern const Provider<std::shared_ptr<PriceHistoryRepository>> priceHistoryRepositoryProvider;
extern const Family<qint64, FutureProvider<QList<PricePoint>>> printingPricesProvider;
extern const FutureProvider<QList<ValuePoint>> valueHistoryProvider;
extern const FutureProvider<CatalogueInfo> catalogueInfoProvider;
// The biggest gains and losses of the collection over the last month, while a page shows them.
extern const FutureProvider<ValueMovers> valueMoversProvider;
// After a change of the collection: its statistics and its value history.
void invalidateCollectionValue(ProviderContainer& scope);

// Counts successful imports; the collection list starts again from page 1 when it moves.
extern const StateProvider<int> collectionImportEventProvider;

// The repository's arguments for one page of a list under `filter`. The collection always asks
// for owned cards, whatever the filter says.
CardsQuery cardsQueryFor(const CardFilter& filter, int page, bool ownedOnly);

} // namespace lumora

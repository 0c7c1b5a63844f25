/*
 * Defines the shared state behind the collection screens and turns a filter into repository
 * arguments. The future providers fetch through one of two repositories, both built over the same
 * API client provider. KeepAlive entries hold their result until it is invalidated, while
 * AutoDispose ones are meant for data that matters only while something shows it.
 */
#include "features/collection/data/collection_providers.h"

#include "core/api/api_providers.h"

namespace lumora {

// An untouched filter for page 1 of the catalogue gives sort "name", direction "asc", no ownership
// restriction and includeDigital false. With ownedOnly the same filter gives owned 1 and leaves
// includeDigital at the query's own default.
CardsQuery cardsQueryFor(const CardFilter& filter, int page, bool ownedOnly) {
    CardsQuery query;
    query.page = page;
    // No chosen colour means no colour restriction, so an empty list is not copied into the query.
    if (!filter.colors().isEmpty())
        query.colors = filter.colors();
    query.rarity = filter.rarity();
    query.priceMin = filter.priceMin();
    query.priceMax = filter.priceMax();
    // ownedOnly overrides the filter; otherwise the filter's own value passes through, so one made
    // by emptyCollection still restricts a catalogue query to owned cards.
    query.owned = ownedOnly ? std::optional<int>(1) : filter.owned();
    query.sort = filter.sort().value_or(QStringLiteral("name"));
    query.direction = filter.direction().value_or(QStringLiteral("asc"));
    query.formatLegal = filter.formatLegal();
    query.subCollectionId = filter.subCollectionId();
    // The catalogue leaves digital-only cards out unless asked; the collection shows all it holds.
    if (!ownedOnly)
        query.includeDigital = filter.includeDigital();
    return query;
}

const Provider<std::shared_ptr<CollectionRepository>> collectionRepositoryProvider(
    QStringLiteral("collectionRepositoryProvider"), Lifetime::KeepAlive,
    [](Ref& ref) { return std::make_shared<CollectionRepository>(ref.read(apiClientProvider)); });

// Starts with no restriction. The filter is held as a shared pointer to const, so a change means
// storing the result of copyWith, not editing the object in place.
const StateProvider<CardFilterPtr> cardFilterProvider(QStringLiteral("cardFilterProvider"),
                                                      Scope::Session, Lifetime::KeepAlive,
                                                      [](Ref&) { return CardFilter::empty(); });

const StateProvider<CardFilterPtr>
    collectionFilterProvider(QStringLiteral("collectionFilterProvider"), Scope::Session,
                             Lifetime::KeepAlive,
                             [](Ref&) { return CardFilter::emptyCollection(); });

// The returned task does not depend on the repository object staying alive, because getStats keeps
// its own copy of the client.
const FutureProvider<QVariantMap> collectionStatsProvider(
    QStringLiteral("collectionStatsProvider"), Scope::Session, Lifetime::KeepAlive,
    [](Ref& ref) { return ref.read(collectionRepositoryProvider)->getStats(); });

const FutureProvider<QList<CardModel>> recentlyAddedProvider(
    QStringLiteral("recentlyAddedProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref) { return ref.read(collectionRepositoryProvider)->getRecentlyAdded(); });

const Provider<std::shared_ptr<PriceHistoryRepository>> priceHistoryRepositoryProvider(
    QStringLiteral("priceHistoryRepositoryProvider"), Lifetime::KeepAlive,
    [](Ref& ref) { return std::make_shared<PriceHistoryRepository>(ref.read(apiClientProvider)); });

// One provider per printing id, so the prices of two printings are loaded and dropped
// independently of each other.
const Family<qint64, FutureProvider<QList<PricePoint>>> printingPricesProvider(
    QStringLiteral("printingPricesProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref, const qint64& printingId) {
        return ref.read(priceHistoryRepositoryProvider)->printingPrices(printingId);
    });

const FutureProvider<QList<ValuePoint>> valueHistoryProvider(
    QStringLiteral("valueHistoryProvider"), Scope::Session, Lifetime::KeepAlive,
    [](Ref& ref) { return ref.read(priceHistoryRepositoryProvider)->valueHistory(); });

const FutureProvider<CatalogueInfo> catalogueInfoProvider(
    QStringLiteral("catalogueInfoProvider"), Scope::Session, Lifetime::KeepAlive,
    [](Ref& ref) { return ref.read(priceHistoryRepositoryProvider)->catalogue(); });

const FutureProvider<ValueMovers> valueMoversProvider(
    QStringLiteral("valueMoversProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref) { return ref.read(priceHistoryRepositoryProvider)->movers(30); });

// Both results are derived from the owned copies and are kept alive, so without this they would go
// on showing the figures from before the change. recentlyAddedProvider and valueMoversProvider are
// not invalidated here.
void invalidateCollectionValue(ProviderContainer& scope) {
    scope.invalidate(collectionStatsProvider);
    scope.invalidate(valueHistoryProvider);
}

const StateProvider<int>
    collectionImportEventProvider(QStringLiteral("collectionImportEventProvider"), Scope::Session,
                                  Lifetime::KeepAlive, [](Ref&) { return 0; });

} // namespace lumora

#include "features/collection/data/collection_providers.h"

#include "core/api/api_providers.h"

namespace lumora {

CardsQuery cardsQueryFor(const CardFilter& filter, int page, bool ownedOnly) {
    CardsQuery query;
    query.page = page;
    if (!filter.colors().isEmpty())
        query.colors = filter.colors();
    query.rarity = filter.rarity();
    query.priceMin = filter.priceMin();
    query.priceMax = filter.priceMax();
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

const StateProvider<CardFilterPtr> cardFilterProvider(QStringLiteral("cardFilterProvider"),
                                                      Scope::Session, Lifetime::KeepAlive,
                                                      [](Ref&) { return CardFilter::empty(); });

const StateProvider<CardFilterPtr>
    collectionFilterProvider(QStringLiteral("collectionFilterProvider"), Scope::Session,
                             Lifetime::KeepAlive,
                             [](Ref&) { return CardFilter::emptyCollection(); });

const FutureProvider<QVariantMap> collectionStatsProvider(
    QStringLiteral("collectionStatsProvider"), Scope::Session, Lifetime::KeepAlive,
    [](Ref& ref) { return ref.read(collectionRepositoryProvider)->getStats(); });

const FutureProvider<QList<CardModel>> recentlyAddedProvider(
    QStringLiteral("recentlyAddedProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref) { return ref.read(collectionRepositoryProvider)->getRecentlyAdded(); });

const StateProvider<int>
    collectionImportEventProvider(QStringLiteral("collectionImportEventProvider"), Scope::Session,
                                  Lifetime::KeepAlive, [](Ref&) { return 0; });

} // namespace lumora

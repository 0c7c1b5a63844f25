#include "features/collection/data/collection_providers.h"

#include "core/api/api_providers.h"
#include "core/logging.h"

namespace lumora {

namespace {

QCoro::Task<Page<CardModel>> loggingFailure(QCoro::Task<Page<CardModel>> task, int page) {
    try {
        co_return co_await std::move(task);
    } catch (...) {
        // No stack trace in C++: the request it failed for stands in for it.
        qCWarning(lumoraApi).noquote()
            << QStringLiteral("cardsProvider ERROR: %1\n  while loading page %2 of the search")
                   .arg(errorText(std::current_exception()))
                   .arg(page);
        throw;
    }
}

} // namespace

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

const Family<int, FutureProvider<Page<CardModel>>> cardsProvider(
    QStringLiteral("cardsProvider"), Scope::Session, Lifetime::AutoDispose,
    [](Ref& ref, const int& page) {
        const CardFilterPtr filter = ref.watch(cardFilterProvider);
        const auto repository = ref.read(collectionRepositoryProvider);
        return loggingFailure(
            repository->getCards(filter->search(), cardsQueryFor(*filter, page, false)), page);
    });

const Family<int, FutureProvider<Page<CardModel>>>
    collectionCardsProvider(QStringLiteral("collectionCardsProvider"), Scope::Session,
                            Lifetime::AutoDispose, [](Ref& ref, const int& page) {
                                const CardFilterPtr filter = ref.watch(collectionFilterProvider);
                                const auto repository = ref.read(collectionRepositoryProvider);
                                return repository->getCards(filter->search(),
                                                            cardsQueryFor(*filter, page, true));
                            });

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

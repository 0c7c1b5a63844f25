#include "features/collection/data/card_pages.h"

#include "core/api/api_error.h"
#include "core/logging.h"
#include "features/collection/data/collection_providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace lumora {

namespace {

QCoro::Task<Page<CardModel>> fetchPage(std::shared_ptr<CollectionRepository> repository,
                                       CardFilterPtr filter, CardSource source, int page,
                                       int pageSize) {
    CardsQuery query = cardsQueryFor(*filter, page, source == CardSource::Collection);
    query.perPage = pageSize;
    try {
        co_return co_await repository->getCards(filter->search(), query);
    } catch (...) {
        // No stack trace in C++: the request it failed for stands in for it.
        if (source == CardSource::Catalogue)
            qCWarning(lumoraApi).noquote()
                << QStringLiteral("card search ERROR: %1\n  while loading page %2 of the search")
                       .arg(errorText(std::current_exception()))
                       .arg(page);
        throw;
    }
}

} // namespace

CardPageList::Fetcher cardPageFetcher(ProviderContainer* scope, CardSource source) {
    QPointer<ProviderContainer> alive(scope);
    return [alive, source](const CardFilterPtr& filter, int page,
                           int pageSize) -> QCoro::Task<Page<CardModel>> {
        if (!alive)
            throw ApiError(ApiError::Kind::Cancelled,
                           QCoreApplication::translate("CardPages", "Requête annulée."));
        return fetchPage(alive->read(collectionRepositoryProvider), filter, source, page, pageSize);
    };
}

} // namespace lumora

/*
 * Supplies the functions that paged card lists call to load a page. Each fetcher holds only a weak
 * pointer to its provider scope, looks the repository up anew for every page, and hands it to a
 * coroutine that makes the request, logs certain failures and passes the error on to the list.
 */
#include "features/collection/data/card_pages.h"

#include "core/api/api_error.h"
#include "core/logging.h"
#include "features/collection/data/collection_providers.h"

#include <QCoreApplication>
#include <QPointer>

namespace lumora {

namespace {

// The parameters are taken by value so that the coroutine frame owns the repository and the filter
// while the request is pending, even if the list has moved on to another filter.
QCoro::Task<Page<CardModel>> fetchPage(std::shared_ptr<CollectionRepository> repository,
                                       CardFilterPtr filter, CardSource source, int page,
                                       int pageSize) {
    CardsQuery query = cardsQueryFor(*filter, page, source == CardSource::Collection);
    query.perPage = pageSize;
    try {
        // Awaited inside the try, since an error of the request surfaces at the await; handing the
        // task back unawaited would skip the log line.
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

QCoro::Task<Page<CardModel>> findByName(std::shared_ptr<CollectionRepository> repository,
                                        QString text, int page, int pageSize) {
    CardsQuery query;
    query.page = page;
    query.perPage = pageSize;
    try {
        co_return co_await repository->getCards(text, query);
    } catch (...) {
        qCWarning(lumoraUi).noquote()
            << "Wishlist card search failed:" << errorText(std::current_exception());
        throw;
    }
}

// The repository of a scope that may be gone by the time a page is asked for.
std::shared_ptr<CollectionRepository> repositoryOf(const QPointer<ProviderContainer>& scope) {
    // QPointer turns null once the scope is destroyed, and the list then gets a Cancelled error
    // instead of a read through a dead pointer.
    if (!scope)
        throw ApiError(ApiError::Kind::Cancelled,
                       QCoreApplication::translate("CardPages", "Requête annulée."));
    return scope->read(collectionRepositoryProvider);
}

} // namespace

CardPageList::Fetcher cardPageFetcher(ProviderContainer* scope, CardSource source) {
    QPointer<ProviderContainer> alive(scope);
    return [alive, source](const CardFilterPtr& filter, int page, int pageSize) {
        // repositoryOf runs before the coroutine is entered, so its Cancelled error leaves the
        // fetcher call directly and is not logged as a failed search.
        return fetchPage(repositoryOf(alive), filter, source, page, pageSize);
    };
}

CardSearchList::Fetcher cardSearchFetcher(ProviderContainer* scope) {
    QPointer<ProviderContainer> alive(scope);
    return [alive](const QString& text, int page, int pageSize) {
        return findByName(repositoryOf(alive), text, page, pageSize);
    };
}

} // namespace lumora

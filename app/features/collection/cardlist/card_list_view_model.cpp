/*
 * Ties a shared filter to a paged list of cards and tells the page what to show. An edit of the
 * search field only sets a new filter on the provider; the watch on it calls followFilter, which
 * hands the filter to the results and signals the page. The results' own signals for loading,
 * count and error are joined into one body change. The source given at construction decides which
 * pages, filter and stored view mode are used.
 */
#include "features/collection/cardlist/card_list_view_model.h"

#include "core/async/ignoring_failure.h"
#include "core/logging.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/owned_cards_notifier.h"

namespace lumora {

CardListViewModel::CardListViewModel(ProviderContainer* scope, const CardListSource& source,
                                     QObject* parent)
    : ViewModel(scope, parent)
    , m_source(source)
    , m_results(cardPageFetcher(&this->scope(), source.cards), this) {
    // The next page is asked for by distance to the end only.
    m_results.setViewFetches(false);
    m_gridView = (read(prefsStorageProvider).get()->*m_source.gridView)();
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::countChanged,
                        &PagedListModelBase::errorTextChanged})
        connect(&m_results, signal, this, &CardListViewModel::bodyChanged);
    watch(m_source.filter, [this] { followFilter(); });
    // Gives the results their first query without waiting for the filter to change.
    followFilter();
}

CardFilterPtr CardListViewModel::filter() const {
    return scope().read(m_source.filter);
}

void CardListViewModel::setFilter(CardFilterPtr filter) {
    m_source.filter.set(scope(), std::move(filter));
}

void CardListViewModel::followFilter() {
    const CardFilterPtr current = filter();
    // The last filter starts out null, so the first call gets through; afterwards a repeated
    // report of the same object does not restart the list.
    if (current == m_lastFilter)
        return;
    m_lastFilter = current;
    m_results.setQuery(current);
    emit filterChanged();
    emit searchTextChanged();
}

void CardListViewModel::setGridView(bool grid) {
    if (grid == m_gridView)
        return;
    m_gridView = grid;
    emit gridViewChanged();
    // The page has already switched by now, so a failed save does not undo the choice on screen.
    ignoringFailure((read(prefsStorageProvider).get()->*m_source.setGridView)(grid), lumoraUi(),
                    "saving a card list's view mode");
}

bool CardListViewModel::showClear() const {
    const auto& search = filter()->search();
    return search && !search->isEmpty();
}

bool CardListViewModel::hasActiveFilters() const {
    return filter()->hasActiveFilters();
}

CardListViewModel::Body CardListViewModel::body() const {
    // The order of the tests matters. Cards already loaded stay on screen while a later page loads
    // or fails, and a list with no cards yet but more to fetch counts as loading, not as empty.
    if (m_results.count() > 0)
        return Body::Content;
    if (!m_results.errorText().isEmpty())
        return Body::Error;
    if (m_results.loading() || m_results.hasMore())
        return Body::Shimmer;
    return Body::Empty;
}

QString CardListViewModel::searchText() const {
    return filter()->search().value_or(QString());
}

void CardListViewModel::textEdited(const QString& text) {
    if (text.isEmpty())
        clearSearch();
    else
        setFilter(filter()->copyWith({.search = text}));
}

void CardListViewModel::clearSearch() {
    setFilter(filter()->copyWith({.clearSearch = true}));
}

void CardListViewModel::toggleOwnedAt(int row) {
    // With 3 records, rows 0 to 2 pass; -1 and 3 are ignored.
    if (row < 0 || row >= m_results.records().size())
        return;
    read(ownedCardsProvider)->toggleCard(m_results.records().at(row));
}

} // namespace lumora

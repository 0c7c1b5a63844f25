#include "features/search/presentation/screens/search_view_model.h"

#include "core/async/ignoring_failure.h"
#include "core/logging.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/owned_cards_notifier.h"

namespace lumora {

SearchViewModel::SearchViewModel(QObject* parent)
    : ViewModel(parent)
    , m_results(cardPageFetcher(&scope(), cardsProvider)) {
    start();
}

SearchViewModel::SearchViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent)
    , m_results(cardPageFetcher(scope, cardsProvider)) {
    start();
}

void SearchViewModel::start() {
    m_results.setParent(this);
    // The next page is asked for by distance to the end only.
    m_results.setViewFetches(false);
    m_gridView = read(prefsStorageProvider)->getSearchGridView();
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &SearchViewModel::applyPendingText);
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::countChanged,
                        &PagedListModelBase::errorTextChanged})
        connect(&m_results, signal, this, &SearchViewModel::bodyChanged);
    watch(cardFilterProvider, [this] { followFilter(); });
    followFilter();
}

CardFilterPtr SearchViewModel::filter() const {
    return scope().read(cardFilterProvider);
}

// Any new filter object, even one equal to the last, starts the results again.
void SearchViewModel::followFilter() {
    const CardFilterPtr current = filter();
    if (current == m_lastFilter)
        return;
    m_lastFilter = current;
    m_results.setQuery(current);
    emit filterChanged();
    emit searchTextChanged();
}

void SearchViewModel::setGridView(bool grid) {
    if (grid == m_gridView)
        return;
    m_gridView = grid;
    emit gridViewChanged();
    ignoringFailure(read(prefsStorageProvider)->setSearchGridView(grid), lumoraUi(),
                    "saving the search view mode");
}

bool SearchViewModel::showClear() const {
    const auto& search = filter()->search();
    return search && !search->isEmpty();
}

bool SearchViewModel::hasActiveFilters() const {
    return filter()->hasActiveFilters();
}

SearchViewModel::Body SearchViewModel::body() const {
    if (m_results.count() > 0)
        return Body::Content;
    if (!m_results.errorText().isEmpty())
        return Body::Error;
    if (m_results.loading() || m_results.hasMore())
        return Body::Shimmer;
    return Body::Empty;
}

QString SearchViewModel::emptyText() const {
    return showClear() ? QStringLiteral("Aucun résultat pour ces filtres")
                       : QStringLiteral("Commencez à taper pour chercher");
}

QString SearchViewModel::searchText() const {
    if (m_debounce.isActive())
        return m_pendingText;
    return filter()->search().value_or(QString());
}

void SearchViewModel::textEdited(const QString& text) {
    if (text.isEmpty()) {
        clearSearch();
        return;
    }
    m_pendingText = text;
    m_debounce.start();
    emit searchTextChanged();
}

void SearchViewModel::applyPendingText() {
    cardFilterProvider.set(scope(), filter()->copyWith({.search = m_pendingText}));
}

void SearchViewModel::clearSearch() {
    m_debounce.stop();
    m_pendingText.clear();
    cardFilterProvider.set(scope(), filter()->copyWith({.clearSearch = true}));
}

void SearchViewModel::toggleOwnedAt(int row) {
    if (row < 0 || row >= m_results.records().size())
        return;
    read(ownedCardsProvider)->toggleCard(m_results.records().at(row));
}

} // namespace lumora

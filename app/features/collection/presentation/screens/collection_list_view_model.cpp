#include "features/collection/presentation/screens/collection_list_view_model.h"

#include "core/async/ignoring_failure.h"
#include "core/logging.h"
#include "core/messages/message_queue.h"
#include "core/storage/storage_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/collection/data/sub_collections_notifier.h"

namespace lumora {

CollectionListViewModel::CollectionListViewModel(QObject* parent)
    : ViewModel(parent)
    , m_results(cardPageFetcher(&scope(), collectionCardsProvider)) {
    start();
}

CollectionListViewModel::CollectionListViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent)
    , m_results(cardPageFetcher(scope, collectionCardsProvider)) {
    start();
}

void CollectionListViewModel::start() {
    m_results.setParent(this);
    m_results.setViewFetches(false);
    m_gridView = read(prefsStorageProvider)->getCollectionGridView();
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::countChanged,
                        &PagedListModelBase::errorTextChanged})
        connect(&m_results, signal, this, &CollectionListViewModel::bodyChanged);
    // A refresh that fails under cards still shown says so: the list alone would not show it.
    connect(&m_results, &PagedListModelBase::loadingChanged, this, [this] {
        if (!m_refreshing || m_results.loading())
            return;
        m_refreshing = false;
        if (m_results.count() > 0 && !m_results.errorText().isEmpty())
            MessageQueue::instance()->showError(QStringLiteral("Erreur : ") +
                                                m_results.errorText());
    });
    watch(collectionStatsProvider, [this] { emit statsChanged(); });
    connect(&m_results, &PagedListModelBase::totalCountChanged, this,
            &CollectionListViewModel::statsChanged);
    watch(collectionFilterProvider, [this] { followFilter(); });
    listen(collectionImportEventProvider, [this](const auto&) { followImport(); });
    listen(ownedToggleEventProvider, [this](const auto&) { followToggle(); });
    followFilter();
}

CardFilterPtr CollectionListViewModel::filter() const {
    return scope().read(collectionFilterProvider);
}

// Any new filter object starts the list again from page 1.
void CollectionListViewModel::followFilter() {
    const CardFilterPtr current = filter();
    if (current == m_lastFilter)
        return;
    m_lastFilter = current;
    // The banner names the sub-collection once the list of them is there.
    if (current->subCollectionId() && !m_watchesSubCollections) {
        m_watchesSubCollections = true;
        watch(subCollectionsProvider, [this] { emit bannerChanged(); });
    }
    m_results.setQuery(current);
    emit filterChanged();
    emit statsChanged();
    emit bannerChanged();
}

void CollectionListViewModel::invalidateLoadedPages() {
    const int pages = m_results.count() / PagedListModelBase::defaultPageSize + 1;
    for (int page = 1; page <= pages; ++page) {
        if (auto* element = scope().existingElement(collectionCardsProvider(page)))
            element->invalidate();
    }
}

// An import changed what the collection holds: every page is fetched again.
void CollectionListViewModel::followImport() {
    invalidateLoadedPages();
    m_results.setQuery(filter());
}

// A toggle the backend confirmed, wherever it was made: the card comes in at the top or goes.
void CollectionListViewModel::followToggle() {
    const auto event = read(ownedToggleEventProvider);
    if (!event)
        return;
    if (read(ownedCardsProvider)->isCardOwned(event->card))
        m_results.prependRecord(event->card);
    else
        m_results.removeRecord(event->card.id());
}

void CollectionListViewModel::setGridView(bool grid) {
    if (grid == m_gridView)
        return;
    m_gridView = grid;
    emit gridViewChanged();
    ignoringFailure(read(prefsStorageProvider)->setCollectionGridView(grid), lumoraUi(),
                    "saving the collection view mode");
}

QString CollectionListViewModel::ownedText() const {
    const AsyncValue<QVariantMap>& stats = scope().read(collectionStatsProvider);
    if (stats.hasError() || !stats.hasValue())
        return {};
    const QVariant owned = stats.value().value(QStringLiteral("owned"));
    if (!owned.isValid() || owned.isNull())
        return {};
    const QString all = owned.toString() + QStringLiteral(" cartes");
    // Under a search or a filter, how many of them the list holds as well.
    const CardFilterPtr current = filter();
    const bool narrowed =
        (current->search() && !current->search()->isEmpty()) || current->hasActiveFilters();
    if (!narrowed || m_results.totalCount() < 0)
        return all;
    const qint64 shown = m_results.totalCount();
    return shown == 1 ? tr("%1 · 1 affichée").arg(all)
                      : tr("%1 · %2 affichées").arg(all).arg(shown);
}

bool CollectionListViewModel::showClear() const {
    const auto& search = filter()->search();
    return search && !search->isEmpty();
}

bool CollectionListViewModel::hasActiveFilters() const {
    return filter()->hasActiveFilters();
}

bool CollectionListViewModel::hasSubCollection() const {
    return filter()->subCollectionId().has_value();
}

QString CollectionListViewModel::subCollectionLabel() const {
    const auto id = filter()->subCollectionId();
    if (!id)
        return {};
    for (const SubCollectionModel& entry : scope().read(subCollectionsProvider)->currentItems()) {
        if (entry.id() == *id)
            return entry.name();
    }
    return QStringLiteral("Sous-collection");
}

CollectionListViewModel::Body CollectionListViewModel::body() const {
    if (m_results.count() > 0)
        return Body::Content;
    if (!m_results.errorText().isEmpty())
        return Body::Error;
    if (m_results.loading() || m_results.hasMore())
        return Body::Shimmer;
    return Body::Empty;
}

void CollectionListViewModel::textEdited(const QString& text) {
    if (text.isEmpty())
        clearSearch();
    else
        collectionFilterProvider.set(scope(), filter()->copyWith({.search = text}));
}

void CollectionListViewModel::clearSearch() {
    collectionFilterProvider.set(scope(), filter()->copyWith({.clearSearch = true}));
}

void CollectionListViewModel::clearSubCollection() {
    collectionFilterProvider.set(scope(), filter()->copyWith({.clearSubCollection = true}));
}

// The cards shown stay until the new page 1 replaces them (or stay with the error).
void CollectionListViewModel::refresh() {
    if (auto* element = scope().existingElement(collectionCardsProvider(1)))
        element->invalidate();
    m_refreshing = true;
    m_results.reload();
}

void CollectionListViewModel::toggleOwnedAt(int row) {
    if (row < 0 || row >= m_results.records().size())
        return;
    read(ownedCardsProvider)->toggleCard(m_results.records().at(row));
}

} // namespace lumora

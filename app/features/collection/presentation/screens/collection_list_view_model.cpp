#include "features/collection/presentation/screens/collection_list_view_model.h"

#include "core/messages/message_queue.h"
#include "core/storage/prefs_storage.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/collection/data/sub_collections_notifier.h"

namespace lumora {

CollectionListViewModel::CollectionListViewModel(ProviderContainer* scope, QObject* parent)
    : CardListViewModel(scope,
                        {CardSource::Collection, collectionFilterProvider,
                         &PrefsStorage::getCollectionGridView,
                         &PrefsStorage::setCollectionGridView},
                        parent) {
    CardPageList& results = cardResults();
    // A refresh that fails under cards still shown says so: the list alone would not show it.
    connect(&results, &PagedListModelBase::loadingChanged, this, [this] {
        const CardPageList& results = cardResults();
        if (!m_refreshing || results.loading())
            return;
        m_refreshing = false;
        if (results.count() > 0 && !results.errorText().isEmpty())
            MessageQueue::instance()->showError(tr("Erreur : %1").arg(results.errorText()));
    });
    // Queued: reading the figures after an import rebuilds them, and that read happens inside
    // the header's binding, which must not hear of the change while it is being evaluated.
    watch(collectionStatsProvider, [this] {
        QMetaObject::invokeMethod(this, &CollectionListViewModel::statsChanged,
                                  Qt::QueuedConnection);
    });
    connect(&results, &PagedListModelBase::totalCountChanged, this,
            &CollectionListViewModel::statsChanged);
    connect(this, &CardListViewModel::filterChanged, this, &CollectionListViewModel::followFilter);
    listen(collectionImportEventProvider, [this](const auto&) { followImport(); });
    listen(ownedToggleEventProvider, [this](const auto&) { followToggle(); });
    followFilter();
}

void CollectionListViewModel::followFilter() {
    // The banner names the sub-collection once the list of them is there.
    if (filter()->subCollectionId() && !m_watchesSubCollections) {
        m_watchesSubCollections = true;
        watch(subCollectionsProvider, [this] { emit bannerChanged(); });
    }
    emit statsChanged();
    emit bannerChanged();
}

// An import changed what the collection holds: every page is fetched again.
void CollectionListViewModel::followImport() {
    cardResults().setQuery(filter());
}

// A toggle the backend confirmed, wherever it was made: the card comes in at the top or goes.
void CollectionListViewModel::followToggle() {
    const auto event = read(ownedToggleEventProvider);
    if (!event)
        return;
    if (read(ownedCardsProvider)->isCardOwned(event->card))
        cardResults().prependRecord(event->card);
    else
        cardResults().removeRecord(event->card.id());
}

QString CollectionListViewModel::ownedText() const {
    const AsyncValue<QVariantMap>& stats = scope().read(collectionStatsProvider);
    if (stats.hasError() || !stats.hasValue())
        return {};
    const QVariant owned = stats.value().value(QStringLiteral("owned"));
    if (!owned.isValid() || owned.isNull())
        return {};
    const QString all = tr("%n cartes", nullptr, owned.toInt());
    // Under a search or a filter, how many of them the list holds as well.
    const CardFilterPtr current = filter();
    const bool narrowed =
        (current->search() && !current->search()->isEmpty()) || current->hasActiveFilters();
    const qint64 shown = cardResults().totalCount();
    if (!narrowed || shown < 0)
        return all;
    return shown == 1 ? tr("%1 · 1 affichée").arg(all)
                      : tr("%1 · %2 affichées").arg(all).arg(shown);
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
    return tr("Sous-collection");
}

void CollectionListViewModel::clearSubCollection() {
    setFilter(filter()->copyWith({.clearSubCollection = true}));
}

// The cards shown stay until the new page 1 replaces them (or stay with the error).
void CollectionListViewModel::refresh() {
    m_refreshing = true;
    cardResults().reload();
}

} // namespace lumora

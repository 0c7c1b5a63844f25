/*
 * Holds typed text back until the typing pauses, then puts it in the catalogue's filter.
 * textEdited keeps the text and starts a single-shot timer, whose timeout copies it into the
 * filter. While the timer runs, searchText gives the pending text, afterwards the base class's.
 */
#include "features/search/presentation/screens/search_view_model.h"

#include "core/storage/prefs_storage.h"
#include "features/collection/data/collection_providers.h"

namespace lumora {

SearchViewModel::SearchViewModel(ProviderContainer* scope, QObject* parent)
    : CardListViewModel(scope,
                        {CardSource::Catalogue, cardFilterProvider,
                         &PrefsStorage::getSearchGridView, &PrefsStorage::setSearchGridView},
                        parent) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &SearchViewModel::applyPendingText);
}

QString SearchViewModel::emptyText() const {
    return showClear() ? tr("Aucun résultat pour ces filtres")
                       : tr("Commencez à taper pour chercher");
}

QString SearchViewModel::searchText() const {
    if (m_debounce.isActive())
        return m_pendingText;
    return CardListViewModel::searchText();
}

void SearchViewModel::textEdited(const QString& text) {
    if (text.isEmpty()) {
        clearSearch();
        return;
    }
    m_pendingText = text;
    // Starting a running timer begins the pause again: edits at 0, 200 and 350 ms change the
    // filter once, at about 750 ms.
    m_debounce.start();
    emit searchTextChanged();
}

void SearchViewModel::applyPendingText() {
    setFilter(filter()->copyWith({.search = m_pendingText}));
}

void SearchViewModel::clearSearch() {
    // Without the stop, searchText would stay on the pending text and the timeout would set the
    // filter once more.
    m_debounce.stop();
    m_pendingText.clear();
    CardListViewModel::clearSearch();
}

} // namespace lumora

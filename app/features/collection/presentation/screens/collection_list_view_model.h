#pragma once

#include "core/state/view_model.h"
#include "features/collection/data/card_pages.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// The "Collection" tab: the owned cards page by page for the collection's filter (every
// keystroke of the search applies at once), the owned count, the sub-collection filter's
// banner, the list/grid preference. It follows changes made anywhere: an import starts the list
// again, a card owned elsewhere comes in at the top and one no longer owned goes, without a
// fetch.
class CollectionListViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::PagedListModelBase* results READ results CONSTANT)
    Q_PROPERTY(bool gridView READ gridView WRITE setGridView NOTIFY gridViewChanged)
    Q_PROPERTY(QString ownedText READ ownedText NOTIFY statsChanged)
    Q_PROPERTY(bool showClear READ showClear NOTIFY filterChanged)
    // What the search field shows: the search the list is for.
    Q_PROPERTY(QString searchText READ searchText NOTIFY filterChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY filterChanged)
    Q_PROPERTY(bool hasSubCollection READ hasSubCollection NOTIFY filterChanged)
    Q_PROPERTY(QString subCollectionLabel READ subCollectionLabel NOTIFY bannerChanged)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)

public:
    enum class Body { Shimmer, Content, Empty, Error };
    Q_ENUM(Body)

    explicit CollectionListViewModel(QObject* parent = nullptr);
    explicit CollectionListViewModel(ProviderContainer* scope, QObject* parent = nullptr);

    PagedListModelBase* results() { return &m_results; }
    CardPageList& cardResults() { return m_results; }
    bool gridView() const { return m_gridView; }
    void setGridView(bool grid);
    // "152 cartes" once the statistics are in; empty while they load or after a failure.
    QString ownedText() const;
    bool showClear() const;
    QString searchText() const { return filter()->search().value_or(QString()); }
    bool hasActiveFilters() const;
    bool hasSubCollection() const;
    // The chosen sub-collection's name, or "Sous-collection" while the list is not there.
    QString subCollectionLabel() const;
    Body body() const;

    // Every edit of the search field applies at once.
    Q_INVOKABLE void textEdited(const QString& text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void clearSubCollection();
    // F5 / Ctrl+R, the refresh button and the error view's retry: page 1 again from the backend.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleOwnedAt(int row);

Q_SIGNALS:
    void gridViewChanged();
    void statsChanged();
    void filterChanged();
    void bannerChanged();
    void bodyChanged();

private:
    void start();
    CardFilterPtr filter() const;
    void followFilter();
    void followImport();
    void followToggle();
    void invalidateLoadedPages();

    CardPageList m_results;
    CardFilterPtr m_lastFilter;
    bool m_gridView = false;
    bool m_watchesSubCollections = false;
    bool m_refreshing = false;
};

} // namespace lumora

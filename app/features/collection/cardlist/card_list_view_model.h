#pragma once

#include "core/state/providers.h"
#include "core/state/view_model.h"
#include "features/collection/data/card_pages.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

class PrefsStorage;

// What one card list asks for: where its pages and its filter live, and where its list/grid
// choice is kept.
struct CardListSource {
    CardSource cards;
    const StateProvider<CardFilterPtr>& filter;
    bool (PrefsStorage::*gridView)() const;
    QCoro::Task<> (PrefsStorage::*setGridView)(bool);
};

// The half that every page listing cards for a filter shares: the paged results, which of
// shimmer, cards, empty or error fills the page, the search field, the list/grid preference
// and Space's toggle. Any new filter object (even one equal to the last) starts the results
// again from page 1. A page adds what it shows around the list; `filterChanged` tells it when
// the filter moved.
class CardListViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A card list is made as the page's own view-model")
    Q_PROPERTY(lumora::PagedListModelBase* results READ results CONSTANT)
    Q_PROPERTY(bool gridView READ gridView WRITE setGridView NOTIFY gridViewChanged)
    Q_PROPERTY(bool showClear READ showClear NOTIFY filterChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY filterChanged)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)
    // What the search field shows.
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)

public:
    // What fills the page under its header.
    enum class Body { Shimmer, Content, Empty, Error };
    Q_ENUM(Body)

    // `scope` null is the app's root scope.
    CardListViewModel(ProviderContainer* scope, const CardListSource& source,
                      QObject* parent = nullptr);

    PagedListModelBase* results() { return &m_results; }
    CardPageList& cardResults() { return m_results; }
    const CardPageList& cardResults() const { return m_results; }
    bool gridView() const { return m_gridView; }
    void setGridView(bool grid);
    bool showClear() const;
    bool hasActiveFilters() const;
    Body body() const;
    // The search the list is for.
    virtual QString searchText() const;

    // The user edited the search field: applied at once (an emptied field clears the search).
    Q_INVOKABLE virtual void textEdited(const QString& text);
    Q_INVOKABLE virtual void clearSearch();
    // Space on the focused card: toggles its ownership like its button.
    Q_INVOKABLE void toggleOwnedAt(int row);

Q_SIGNALS:
    void gridViewChanged();
    void filterChanged();
    void bodyChanged();
    void searchTextChanged();

protected:
    CardFilterPtr filter() const;
    void setFilter(CardFilterPtr filter);
    const CardListSource& source() const { return m_source; }

private:
    void followFilter();

    CardListSource m_source;
    CardPageList m_results;
    CardFilterPtr m_lastFilter;
    bool m_gridView = false;
};

} // namespace lumora

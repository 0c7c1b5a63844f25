#pragma once

#include "core/state/view_model.h"
#include "features/collection/data/card_pages.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The catalogue search: the search text reaches the filter after a 400 ms pause in typing, every
// new filter starts the results again from page 1, pages come one at a time through
// `cardsProvider` as the view nears the end, and the list/grid choice is a preference.
class SearchViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::PagedListModelBase* results READ results CONSTANT)
    Q_PROPERTY(bool gridView READ gridView WRITE setGridView NOTIFY gridViewChanged)
    Q_PROPERTY(bool showClear READ showClear NOTIFY filterChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY filterChanged)
    Q_PROPERTY(Body body READ body NOTIFY bodyChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY filterChanged)
    // What the search field shows: the text being typed during the pause, else the search the
    // results are for (so a reset of the filter empties the field).
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)

public:
    // What fills the page under the search bar.
    enum class Body { Shimmer, Content, Empty, Error };
    Q_ENUM(Body)

    static constexpr int debounceMs = 400;

    explicit SearchViewModel(QObject* parent = nullptr);
    explicit SearchViewModel(ProviderContainer* scope, QObject* parent = nullptr);

    PagedListModelBase* results() { return &m_results; }
    CardPageList& cardResults() { return m_results; }
    bool gridView() const { return m_gridView; }
    void setGridView(bool grid);
    bool showClear() const;
    bool hasActiveFilters() const;
    Body body() const;
    QString emptyText() const;
    QString searchText() const;

    // The user edited the search field; the text is applied after the pause (an emptied field
    // at once).
    Q_INVOKABLE void textEdited(const QString& text);
    // The clear button: the field is emptied by the page, the search leaves the filter now.
    Q_INVOKABLE void clearSearch();
    // Space on the focused result: toggles the card's ownership like its button.
    Q_INVOKABLE void toggleOwnedAt(int row);

Q_SIGNALS:
    void gridViewChanged();
    void filterChanged();
    void bodyChanged();
    void searchTextChanged();

private:
    void start();
    void applyPendingText();
    CardFilterPtr filter() const;
    void followFilter();

    CardPageList m_results;
    QTimer m_debounce;
    QString m_pendingText;
    CardFilterPtr m_lastFilter;
    bool m_gridView = false;
};

} // namespace lumora

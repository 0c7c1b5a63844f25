#pragma once

#include "features/collection/cardlist/card_list_view_model.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The catalogue search: the search text reaches the filter after a 400 ms pause in typing, and
// the catalogue's pages come as the view nears the end.
class SearchViewModel : public lumora::CardListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY filterChanged)

public:
    static constexpr int debounceMs = 400;

    explicit SearchViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    QString emptyText() const;
    // The text being typed during the pause, else the search the results are for (so a reset
    // of the filter empties the field).
    QString searchText() const override;

    // Applied after the pause (an emptied field at once).
    void textEdited(const QString& text) override;
    // The clear button: the field is emptied by the page, the search leaves the filter now.
    void clearSearch() override;

private:
    void applyPendingText();

    QTimer m_debounce;
    QString m_pendingText;
};

} // namespace lumora

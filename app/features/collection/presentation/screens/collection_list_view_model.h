#pragma once

#include "features/collection/cardlist/card_list_view_model.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

// The "Collection" tab: the owned cards page by page for the collection's filter (every
// keystroke of the search applies at once), the owned count and the sub-collection filter's
// banner. It follows changes made anywhere: an import starts the list again, a card owned
// elsewhere comes in at the top and one no longer owned goes, without a fetch.
class CollectionListViewModel : public lumora::CardListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString ownedText READ ownedText NOTIFY statsChanged)
    Q_PROPERTY(bool hasSubCollection READ hasSubCollection NOTIFY filterChanged)
    Q_PROPERTY(QString subCollectionLabel READ subCollectionLabel NOTIFY bannerChanged)

public:
    explicit CollectionListViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    // "152 cartes" once the statistics are in; empty while they load or after a failure.
    QString ownedText() const;
    bool hasSubCollection() const;
    // The chosen sub-collection's name, or "Sous-collection" while the list is not there.
    QString subCollectionLabel() const;

    Q_INVOKABLE void clearSubCollection();
    // F5 / Ctrl+R, the refresh button and the error view's retry: page 1 again from the backend.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void statsChanged();
    void bannerChanged();

private:
    void followFilter();
    void followImport();
    void followToggle();

    bool m_watchesSubCollections = false;
    bool m_refreshing = false;
};

} // namespace lumora

#pragma once

#include "core/state/view_model.h"
#include "shared/models/card_model.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What one card view (a tile, a grid cell) shows of a card's state: whether it is owned (the
// owned overlay over the backend's flags) and whether it is on the wishlist. Each is one boolean
// that notifies only when it flips, so a toggle anywhere repaints only the views it changes.
class CardStatus : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::CardModel card READ card WRITE setCard NOTIFY cardChanged)
    Q_PROPERTY(bool owned READ owned NOTIFY ownedChanged)
    Q_PROPERTY(bool wished READ wished NOTIFY wishedChanged)
    // The first printing's picture; empty when there is none. `pictureSource` is what an Image
    // loads it from (the card picture provider).
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY cardChanged)
    Q_PROPERTY(QString pictureSource READ pictureSource NOTIFY cardChanged)

public:
    explicit CardStatus(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    const CardModel& card() const { return m_card; }
    void setCard(const CardModel& card);
    bool owned() const { return m_owned; }
    bool wished() const { return m_wished; }
    QUrl imageUrl() const;
    QString pictureSource() const;

    // Toggles the first printing's ownership (nothing for a card without printings).
    Q_INVOKABLE void toggleOwned();
    // Takes the card off the wishlist when it shows as on it, else puts it on. A failure is only
    // logged: the heart keeps following the wishlist.
    Q_INVOKABLE void toggleWished();

Q_SIGNALS:
    void cardChanged();
    void ownedChanged();
    void wishedChanged();

private:
    void refreshOwned();
    void refreshWished();

    CardModel m_card;
    bool m_hasCard = false;
    bool m_owned = false;
    bool m_wished = false;
};

} // namespace lumora

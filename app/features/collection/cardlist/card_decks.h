#pragma once

#include "core/state/view_model.h"
#include "shared/models/card_model.h"
#include "shared/models/deck_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A card and the user's decks: the decks one may add it to ("Ajouter au deck…", a copy onto the
// main deck), and, once `card` is set with `watchHolding`, the decks that hold it already
// ("Dans les decks : …").
class CardDecks : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::CardModel card READ card WRITE setCard NOTIFY cardChanged)
    // Ask which decks hold the card (the card detail does; a menu does not need it).
    Q_PROPERTY(bool watchHolding READ watchHolding WRITE setWatchHolding NOTIFY cardChanged)
    // [{text, value}] per deck of the user (value: its id), as a menu takes them; empty while
    // the decks load.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY decksChanged)
    // "Dans les decks : <a href="id">name</a>, …" (styled text, each name a link whose address
    // is the deck's id); empty when no deck holds the card.
    Q_PROPERTY(QString holdingText READ holdingText NOTIFY holdingChanged)

public:
    explicit CardDecks(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    const CardModel& card() const { return m_card; }
    void setCard(const CardModel& card);
    bool watchHolding() const { return m_watchHolding; }
    void setWatchHolding(bool watch);
    QVariantList choices() const;
    QString holdingText() const;
    // True when the user has decks to choose from; else says so and is false.
    Q_INVOKABLE bool offerDecks() const;

    // One copy of the card onto the main deck of `deckId`; the outcome is told by a message.
    Q_INVOKABLE void addTo(qint64 deckId);

Q_SIGNALS:
    void cardChanged();
    void decksChanged();
    void holdingChanged();

private:
    void reloadHolding();

    CardModel m_card;
    bool m_hasCard = false;
    bool m_watchHolding = false;
    QList<DeckModel> m_holding;
    quint64 m_holdingAsked = 0;
};

} // namespace lumora

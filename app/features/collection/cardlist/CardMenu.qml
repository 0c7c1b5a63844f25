import QtQuick
import Lumora.CardList
import Lumora.Kit
import Lumora.Models

// What can be done to one card of a result list, for the keyboard (the context-menu key or
// Shift+F10 on the focused card) and the right mouse button: open it, own it or no longer,
// put it on the wishlist or take it off, add it to one of the user's decks ("Ajouter au
// deck…", also Ctrl+D on the focused card: `pickDeck()`).
MenuPopup {
    id: menu

    property cardModel card

    signal openAsked()

    objectName: "cardMenu"
    entries: [
        { text: qsTr("Ouvrir"), value: "open" },
        { text: status.owned ? qsTr("Retirer de la collection") : qsTr("Ajouter à la collection"),
          value: "own" },
        { text: status.wished ? qsTr("Retirer de la wishlist") : qsTr("Ajouter à la wishlist"),
          value: "wish" },
        { text: qsTr("Ajouter au deck…"), value: "deck" }
    ]
    onChosen: value => {
        if (value === "open")
            menu.openAsked()
        else if (value === "own")
            status.toggleOwned()
        else if (value === "deck")
            menu.pickDeck()
        else
            status.toggleWished()
    }

    // The user's decks as a menu where this one stood; the deck chosen gets a copy of the card.
    function pickDeck() {
        if (!decks.offerDecks())
            return
        const picker = deckPicker.createObject(menu.parent, {
            decks: decks, x: menu.x, y: menu.y
        }) as AddToDeckMenu
        picker._focusBefore = menu._focusBefore
        picker.closed.connect(picker.destroy)
        picker.open()
    }

    CardDecks {
        id: decks
        card: menu.card
    }
    Component {
        id: deckPicker
        AddToDeckMenu {}
    }

    CardStatus {
        id: status
        card: menu.card
    }
}

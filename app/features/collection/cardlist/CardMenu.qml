import QtQuick
import Lumora.CardList
import Lumora.Kit
import Lumora.Models

// What can be done to one card of a result list, for the keyboard (the context-menu key or
// Shift+F10 on the focused card) and the right mouse button: open it, own it or no longer,
// put it on the wishlist or take it off.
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
          value: "wish" }
    ]
    onChosen: value => {
        if (value === "open")
            menu.openAsked()
        else if (value === "own")
            status.toggleOwned()
        else
            status.toggleWished()
    }

    CardStatus {
        id: status
        card: menu.card
    }
}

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
        { text: "Ouvrir", value: "open" },
        { text: status.owned ? "Retirer de la collection" : "Ajouter à la collection",
          value: "own" },
        { text: status.wished ? "Retirer de la wishlist" : "Ajouter à la wishlist",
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

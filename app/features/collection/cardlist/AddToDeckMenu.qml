import QtQuick
import Lumora.CardList
import Lumora.Kit

// "Ajouter au deck…": the user's decks as a menu; the one chosen gets a copy of the card.
MenuPopup {
    id: menu

    required property CardDecks decks

    objectName: "deckPickerMenu"
    entries: menu.decks.choices
    onChosen: value => menu.decks.addTo(Number(value))
}

import QtQuick
import Lumora

// Stands in for the deck page until the deck data lands: it shows which deck was asked for.
Rectangle {
    id: page

    property var deckId
    property var deck: null

    objectName: "deckDetailScreen"
    color: Theme.surfaces.pageBackground

    TopBar {
        id: bar
        objectName: "deckTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: page.deck ? page.deck.name : "Deck"
        showBack: Navigator.router ? Navigator.router.canPop : false
        onBackClicked: Navigator.pop()
    }

    Text {
        objectName: "deckId"
        anchors.centerIn: parent
        text: String(page.deckId)
        color: Theme.scheme.onSurfaceVariant
        font.pixelSize: Theme.typography.titleMedium.pixelSize
    }
}

import QtQuick
import Lumora.Core
import Lumora.Models
import Lumora.Kit
import Lumora.Navigation

// Stands in for the deck page until the deck data lands: it shows which deck was asked for.
Rectangle {
    id: page

    // Identifiers stay below 2^53, so a QML number holds them exactly.
    property real deckId
    // The deck when the navigation handed one over (a default, nameless deck otherwise).
    property deckModel deck

    objectName: "deckDetailScreen"
    color: Theme.surfaces.pageBackground

    TopBar {
        id: bar
        objectName: "deckTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: page.deck.name !== "" ? page.deck.name : "Deck"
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

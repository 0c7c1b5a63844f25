import QtQuick
import Lumora

// Stands in for the card detail until its feature lands.
Rectangle {
    id: page

    property var card

    objectName: "cardDetailScreen"
    color: Theme.surfaces.pageBackground

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: page.card.name
        showBack: true
        onBackClicked: Navigator.pop()
    }
}

import QtQuick
import Lumora.Core
import Lumora.Models
import Lumora.Kit
import Lumora.Navigation

// Stands in for the card detail until its feature lands.
Rectangle {
    id: page

    property cardModel card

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

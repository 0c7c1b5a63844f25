import QtQuick
import Lumora.Core
import Lumora.Kit

// Stands in for the tab's page until its feature lands.
Rectangle {
    id: page

    objectName: "wishlistScreen"
    color: Theme.surfaces.pageBackground

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Wishlist"
    }
}

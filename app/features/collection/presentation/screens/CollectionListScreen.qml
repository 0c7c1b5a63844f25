import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// Stands in for the tab's page until its feature lands.
Rectangle {
    id: page

    objectName: "collectionListScreen"
    color: Theme.surfaces.pageBackground

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Collection"
        actions: [
            IconButton {
                objectName: "collectionSubCollections"
                iconName: "folder"
                toolTip: "Sous-collections"
                onClicked: Navigator.pushPage(Qt.resolvedUrl("SubCollectionsScreen.qml"))
            }
        ]
    }

    ExtendedFab {
        objectName: "collectionScan"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "photo_camera"
        text: "Scanner une carte"
        onClicked: Navigator.push("/scan")
    }
}

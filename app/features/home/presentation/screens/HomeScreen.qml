import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// Stands in for the tab's page until its feature lands.
Rectangle {
    id: page

    objectName: "homeScreen"
    color: Theme.surfaces.pageBackground

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Accueil"
        actions: IconButton {
            objectName: "homeSettings"
            iconName: "settings"
            iconColor: Theme.surfaces.topBarForeground
            toolTip: "Paramètres"
            onClicked: Navigator.push("/settings")
        }
    }
}

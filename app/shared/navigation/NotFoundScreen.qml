import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// What a location without a route shows (no navigation of the app produces one).
Rectangle {
    id: page

    property string location

    objectName: "notFoundScreen"
    color: Theme.surfaces.pageBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "search_off"
            size: 64
            color: Theme.scheme.onSurfaceVariant
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Page introuvable")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleLarge.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "notFoundLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.location
            wrapMode: Text.WrapAnywhere
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        TextButton {
            objectName: "notFoundHome"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Accueil")
            onClicked: Navigator.go("/home")
        }
    }
}

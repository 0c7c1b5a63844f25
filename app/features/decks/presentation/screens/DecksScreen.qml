import QtQuick
import Lumora.Core
import Lumora.Kit

// The decks tab while deck management is being reworked.
Rectangle {
    objectName: "decksScreen"
    color: Theme.surfaces.pageBackground

    Column {
        objectName: "comingSoonBody"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 420)
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "style"
            size: 72
            color: Theme.scheme.onSurfaceVariant
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Bientôt disponible")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleLarge.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("La gestion de decks est en cours de refonte pour être réellement utilisable. Revenez bientôt !")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
    }
}

import QtQuick
import Lumora

// The decks tab while deck management is being reworked.
Rectangle {
    objectName: "decksScreen"
    color: Theme.current.pageBackground

    Column {
        objectName: "comingSoonBody"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 420)
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "style"
            size: 72
            color: Theme.current.scheme.onSurfaceVariant
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Bientôt disponible"
            color: Theme.current.scheme.onSurface
            font.pixelSize: Theme.current.typography.titleLarge.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "La gestion de decks est en cours de refonte pour être réellement utilisable. Revenez bientôt !"
            color: Theme.current.scheme.onSurfaceVariant
            font.pixelSize: Theme.current.typography.bodyMedium.pixelSize
        }
    }
}

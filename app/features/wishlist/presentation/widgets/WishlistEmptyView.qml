import QtQuick
import Lumora.Core
import Lumora.Kit

// The empty wishlist: an invitation and a button that opens the add sheet.
Item {
    id: root

    signal addAsked()

    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "bookmark"
            size: 64
            color: Theme.scheme.onSurfaceVariant
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Votre wishlist est vide")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleMedium.pixelSize
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Ajoutez des cartes depuis la Recherche")
            color: "grey"
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        Item { width: 1; height: 8 }
        TonalButton {
            objectName: "wishlistEmptyAdd"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Ajouter une carte")
            onClicked: root.addAsked()
        }
    }
}

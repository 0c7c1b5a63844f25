import QtQuick
import Lumora.Core

// A list that could not load: centred, an error icon, a title, the failure's text (three lines
// at most) and a "Réessayer" button that runs `retry`.
Item {
    id: root

    property string title: qsTr("Impossible de charger les cartes.")
    property string message

    signal retry()

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 8

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error"
            size: 48
            color: Theme.scheme.onSurface
            opacity: 0.38
        }
        Text {
            objectName: root.objectName + "Title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.title
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleSmall.pixelSize
            font.weight: Theme.typography.titleSmall.weight
        }
        Text {
            objectName: root.objectName + "Message"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: root.message
            color: Theme.scheme.onSurface
            opacity: 0.38
            font.pixelSize: 11
        }
        Item { width: 1; height: 8 }
        TonalButton {
            objectName: root.objectName + "Retry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Réessayer")
            onClicked: root.retry()
        }
    }
}

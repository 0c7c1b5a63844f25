import QtQuick
import Lumora.Core
import Lumora.Kit

// One deck entry: thumbnail, copies, name and type, and a button that takes it off the deck at
// once. Delete (or Backspace) on the focused row does the same.
FocusScope {
    id: row

    // The roles of one row of a deck section's card list.
    required property var cardId
    required property string name
    required property string typeLine
    required property string pictureSource
    required property int quantity

    signal removeAsked()

    implicitHeight: 62
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: row.name
    Keys.onDeletePressed: row.removeAsked()

    Rectangle {
        id: thumbnail
        x: 0
        width: 36
        height: 50
        anchors.verticalCenter: parent.verticalCenter
        radius: 4
        color: Theme.scheme.surfaceContainerHighest
        visible: row.pictureSource === "" || picture.failed
        AppIcon {
            anchors.centerIn: parent
            name: "image"
            size: 16
            color: Theme.scheme.onSurfaceVariant
        }
    }
    CardImage {
        id: picture
        width: 36
        height: 50
        anchors.verticalCenter: parent.verticalCenter
        radius: 4
        fillMode: Image.PreserveAspectCrop
        visible: row.pictureSource !== "" && !failed
        source: row.pictureSource
    }
    Rectangle {
        id: quantity
        anchors.left: thumbnail.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: 14
        color: Theme.scheme.primaryContainer
        Text {
            objectName: "deckCardQuantity"
            anchors.centerIn: parent
            text: row.quantity
            color: Theme.scheme.onPrimaryContainer
            font.pixelSize: Theme.typography.labelLarge.pixelSize
            font.weight: Font.Bold
        }
    }
    Column {
        anchors.left: quantity.right
        anchors.leftMargin: 12
        anchors.right: remove.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "deckCardName"
            width: parent.width
            text: row.name
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyLarge.pixelSize
            font.weight: Font.Medium
        }
        Text {
            width: parent.width
            text: row.typeLine
            elide: Text.ElideRight
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelSmall.pixelSize
        }
    }
    IconButton {
        id: remove
        objectName: "deckCardRemove"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "do_not_disturb_on"
        iconColor: Theme.scheme.error
        toolTip: qsTr("Retirer du deck")
        onClicked: row.removeAsked()
    }
    FocusRing {
        radius: 8
        visible: row.activeFocus
    }
}

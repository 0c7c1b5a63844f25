import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Models

// One wished card as a row: thumbnail (opens the card), name, cheapest price (in the primary
// colour with a tag when its alert fired), the ceiling, the note, then "acquired" and "remove".
// A click elsewhere on the row asks to edit it. `current` draws the keyboard focus ring.
Rectangle {
    id: tile

    // The roles of one row of WishlistViewModel.rowsModel.
    // The wishlist entry (read for its id).
    required property var item
    required property cardModel card
    required property string name
    required property string pictureSource
    required property string priceText
    required property bool alert
    required property string ceilingText
    required property string note
    required property string priceField
    required property string noteField
    required property bool foil
    required property int quantity
    property bool current: false

    signal editAsked()
    signal openAsked()
    signal acquireAsked()
    signal deleteAsked()

    readonly property color mutedColor: Theme.scheme.onSurfaceVariant

    implicitHeight: Math.max(67, details.implicitHeight) + 2 * 12
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.name

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.scheme.onSurface
        opacity: area.pressed ? 0.12 : area.containsMouse ? 0.06 : 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
    }
    MouseArea {
        id: area
        objectName: "wishlistTileArea"
        anchors.fill: parent
        hoverEnabled: true
        onClicked: tile.editAsked()
    }

    Item {
        id: thumbnail
        objectName: "wishlistTileThumbnail"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 67

        Image {
            id: picture
            anchors.fill: parent
            source: tile.pictureSource
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
            // Logical pixels: the provider is asked for them times the screen's pixel ratio.
            sourceSize.width: 48
            smooth: true
            visible: status === Image.Ready
        }
        // No picture, still loading, or it failed.
        Rectangle {
            anchors.fill: parent
            radius: 6
            visible: !picture.visible
            color: Theme.scheme.surfaceContainerHighest
            AppIcon {
                anchors.centerIn: parent
                name: "image"
                size: 20
                color: tile.mutedColor
            }
        }
        // Rounds the picture's corners by painting the row's colour over them.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 6 + 3
            color: "transparent"
            border.width: 3
            border.color: tile.color
            visible: picture.visible
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: tile.openAsked()
        }
    }

    Column {
        id: details
        anchors.left: thumbnail.right
        anchors.leftMargin: 14
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "wishlistTileName"
            width: parent.width
            // "Forêt × 3" for a wish of more than one copy.
            text: tile.quantity > 1 ? tile.name + " × " + tile.quantity : tile.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleSmall.pixelSize
            font.weight: Font.DemiBold
        }
        Row {
            visible: tile.priceText !== ""
            spacing: 4
            Text {
                objectName: "wishlistTilePrice"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.priceText
                color: tile.alert ? Theme.scheme.primary : Theme.scheme.onSurface
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
                font.weight: tile.alert ? Font.Bold : Font.Normal
            }
            AppIcon {
                objectName: "wishlistTileAlertIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.alert
                name: "sell"
                size: 14
                color: Theme.scheme.primary
            }
        }
        Text {
            objectName: "wishlistTileCeiling"
            visible: text !== ""
            width: parent.width
            text: tile.ceilingText
            elide: Text.ElideRight
            color: tile.mutedColor
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Text {
            objectName: "wishlistTileNote"
            visible: text !== ""
            width: parent.width
            text: tile.note
            elide: Text.ElideRight
            maximumLineCount: 1
            color: tile.mutedColor
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        IconButton {
            objectName: "wishlistTileAcquire"
            iconName: "check_circle"
            iconColor: Theme.scheme.primary
            toolTip: qsTr("Je l'ai acquise")
            focusPolicy: Qt.NoFocus
            onClicked: tile.acquireAsked()
        }
        IconButton {
            objectName: "wishlistTileDelete"
            iconName: "delete"
            iconColor: Theme.scheme.error
            toolTip: qsTr("Retirer de la wishlist")
            focusPolicy: Qt.NoFocus
            onClicked: tile.deleteAsked()
        }
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.current
    }
}

import QtQuick
import Lumora.Core
import Lumora.Kit

// One wished card as a row: thumbnail (opens the card), name, cheapest price (in the primary
// colour with a tag when its alert fired), the ceiling, the note, then "acquired" and "remove".
// A click elsewhere on the row asks to edit it. `current` draws the keyboard focus ring.
Rectangle {
    id: tile

    // One row of WishlistViewModel.rows.
    required property var row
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
    Accessible.name: tile.row.name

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
            source: tile.row.image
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
            text: tile.row.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleSmall.pixelSize
            font.weight: Font.DemiBold
        }
        Row {
            visible: tile.row.priceText !== ""
            spacing: 4
            Text {
                objectName: "wishlistTilePrice"
                anchors.verticalCenter: parent.verticalCenter
                text: tile.row.priceText
                color: tile.row.alert ? Theme.scheme.primary : Theme.scheme.onSurface
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
                font.weight: tile.row.alert ? Font.Bold : Font.Normal
            }
            AppIcon {
                objectName: "wishlistTileAlertIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.row.alert
                name: "sell"
                size: 14
                color: Theme.scheme.primary
            }
        }
        Text {
            objectName: "wishlistTileCeiling"
            visible: text !== ""
            width: parent.width
            text: tile.row.ceilingText
            elide: Text.ElideRight
            color: tile.mutedColor
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Text {
            objectName: "wishlistTileNote"
            visible: text !== ""
            width: parent.width
            text: tile.row.note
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
            toolTip: "Je l'ai acquise"
            focusPolicy: Qt.NoFocus
            onClicked: tile.acquireAsked()
        }
        IconButton {
            objectName: "wishlistTileDelete"
            iconName: "delete"
            iconColor: Theme.scheme.error
            toolTip: "Retirer de la wishlist"
            focusPolicy: Qt.NoFocus
            onClicked: tile.deleteAsked()
        }
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.current
    }
}

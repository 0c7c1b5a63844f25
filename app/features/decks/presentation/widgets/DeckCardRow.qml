import QtQuick
import Lumora.Core
import Lumora.Kit

// One deck entry: thumbnail, copies, name and type (and the printing preferred), what the
// collection owns of it ("2 / 4", marked when it lacks copies), − and + buttons and a menu (move
// to another board, choose the printing, remove). On the focused row, + and − change the copies,
// Delete removes it and the Menu key opens the menu.
FocusScope {
    id: row

    // The roles of one row of a deck board's entry list.
    required property var cardId
    required property string name
    required property string typeLine
    required property string pictureSource
    required property int quantity
    required property string ownedText
    required property bool lacking
    required property string printingText

    signal quantityAsked(int delta)
    signal removeAsked()
    signal menuAsked(Item anchor)

    implicitHeight: 62
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: qsTr("%1, %2 exemplaire(s)").arg(row.name).arg(row.quantity)
    Keys.onDeletePressed: row.removeAsked()
    Keys.onMenuPressed: row.menuAsked(menuButton)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
            row.quantityAsked(1)
            event.accepted = true
        } else if (event.key === Qt.Key_Minus) {
            row.quantityAsked(-1)
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            row.forceActiveFocus()
            if (mouse.button === Qt.RightButton)
                row.menuAsked(menuButton)
        }
    }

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
        width: Math.max(28, quantityText.implicitWidth + 12)
        height: 28
        radius: 14
        color: Theme.scheme.primaryContainer
        Text {
            id: quantityText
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
        anchors.right: owned.left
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
            text: row.printingText === "" ? row.typeLine : row.typeLine + " · " + row.printingText
            elide: Text.ElideRight
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelSmall.pixelSize
        }
    }
    Row {
        id: owned
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: row.ownedText !== ""
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: row.lacking
            name: "sell"
            size: 16
            color: Theme.scheme.tertiary
        }
        Text {
            objectName: "deckCardOwned"
            anchors.verticalCenter: parent.verticalCenter
            text: row.ownedText
            color: row.lacking ? Theme.scheme.tertiary : Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelMedium.pixelSize
            font.weight: row.lacking ? Font.DemiBold : Font.Normal
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        IconButton {
            objectName: "deckCardLess"
            iconName: "remove"
            toolTip: qsTr("Un exemplaire de moins (−)")
            onClicked: row.quantityAsked(-1)
        }
        IconButton {
            objectName: "deckCardMore"
            iconName: "add"
            toolTip: qsTr("Un exemplaire de plus (+)")
            onClicked: row.quantityAsked(1)
        }
        IconButton {
            id: menuButton
            objectName: "deckCardMenu"
            iconName: "more_vert"
            toolTip: qsTr("Déplacer, impression, retirer")
            onClicked: row.menuAsked(menuButton)
        }
    }
    FocusRing {
        radius: 8
        visible: row.activeFocus
    }
}

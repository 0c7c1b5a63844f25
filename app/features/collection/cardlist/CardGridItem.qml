import QtQuick
import Lumora.CardList
import Lumora.Core
import Lumora.Kit
import Lumora.Models

// A card as a cell of a result grid: the picture filling the cell, the name on a dark strip at
// the bottom, and a round ownership control in the corner. Follows the card's owned state live.
// `backdrop` is the colour around the cell (its rounded corners are painted with it).
Item {
    id: cell

    // What it shows comes from the list's roles; the card itself is what it acts on.
    required property cardModel card
    required property string name
    required property string pictureSource
    property bool current: false
    property color backdrop: Theme.surfaces.pageBackground
    // The width pictures are decoded at: the widest cell of the grid.
    property real decodeWidth: 180

    signal tapped()
    // The right mouse button: the card's menu.
    signal menuAsked()

    readonly property alias owned: cardState.owned

    function toggleOwned() { cardState.toggleOwned() }

    Accessible.role: Accessible.ListItem
    Accessible.name: cell.name

    CardStatus {
        id: cardState
        card: cell.card
    }

    MouseArea {
        id: cellArea
        objectName: "cardGridItemArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                cell.menuAsked()
            else
                cell.tapped()
        }
    }

    Image {
        id: picture
        objectName: "cardGridItemImage"
        anchors.fill: parent
        source: cell.pictureSource
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        // One decode size for every cell (the widest a cell gets), set before the first layout:
        // a size that followed the layout would ask for the picture again. Logical pixels: Qt
        // asks the provider for them times the screen's pixel ratio.
        sourceSize.width: cell.decodeWidth
        smooth: true
    }

    // No picture or a failed one; nothing while it loads.
    Rectangle {
        objectName: "cardGridItemPlaceholder"
        anchors.fill: parent
        radius: 8
        visible: picture.status === Image.Null || picture.status === Image.Error
        color: Theme.scheme.surfaceContainerHighest
        AppIcon {
            anchors.centerIn: parent
            name: "image"
            size: 32
            color: "white"
            opacity: 0.24
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: nameText.implicitHeight + 28
        radius: 8
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.85) }
        }

        Text {
            id: nameText
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 40
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            text: cell.name
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: Theme.typography.labelMedium.pixelSize
            font.weight: Font.DemiBold
        }
    }

    // Hover layer.
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "white"
        opacity: cellArea.pressed ? 0.12 : cellArea.containsMouse ? 0.06 : 0
    }

    // The ownership disc; its tap does not open the card.
    Rectangle {
        id: disc
        objectName: "cardGridItemOwned"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        width: 28
        height: 28
        radius: 14
        color: cardState.owned ? Theme.scheme.primary : Qt.rgba(0, 0, 0, 0.5)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.3)
        Behavior on color { ColorAnimation { duration: 180 } }
        Accessible.role: Accessible.CheckBox
        Accessible.name: cardState.owned ? qsTr("Possédée") : qsTr("Ajouter à la collection")
        Accessible.checkable: true
        Accessible.checked: cardState.owned

        AppIcon {
            anchors.centerIn: parent
            name: cardState.owned ? "check" : "add"
            size: 18
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -4
            onClicked: cardState.toggleOwned()
        }
    }

    // Rounds the picture's corners by painting the surrounding colour over them.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: 8 + 4
        color: "transparent"
        border.width: 4
        border.color: cell.backdrop
    }

    FocusRing {
        radius: 10
        visible: cell.current
    }
}

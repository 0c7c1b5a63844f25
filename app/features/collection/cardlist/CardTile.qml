import QtQuick
import Lumora.CardList
import Lumora.Core
import Lumora.Kit
import Lumora.Models

// A card as a row of a result list: thumbnail, name, a wishlist heart and an ownership button.
// What it shows comes from the list's roles (`name`, `pictureSource`); the card itself is what it
// acts on. The row follows the card's owned and wishlist state live (through CardStatus), so a toggle made
// anywhere shows here at once. `current` draws the keyboard focus ring of the list.
Rectangle {
    id: tile

    required property cardModel card
    required property string name
    required property string pictureSource
    // Of the owned copies: whether one is foil or etched, and their condition ("NM", "NM–LP").
    required property bool foil
    required property string conditionMark
    property bool current: false

    signal tapped()
    // The right mouse button: the card's menu.
    signal menuAsked()

    readonly property alias owned: cardState.owned
    readonly property alias wished: cardState.wished
    readonly property color mutedColor: Theme.scheme.onSurfaceVariant

    function toggleOwned() { cardState.toggleOwned() }

    implicitHeight: 78 + 2 * 10
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.name

    CardStatus {
        id: cardState
        card: tile.card
    }

    // The tap ripple stand-in: a state layer under the content.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.scheme.onSurface
        opacity: rowArea.pressed ? 0.12 : rowArea.containsMouse ? 0.06 : 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
    }

    MouseArea {
        id: rowArea
        objectName: "cardTileArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                tile.menuAsked()
            else
                tile.tapped()
        }
    }

    Item {
        id: thumbnail
        x: 10
        y: 10
        width: 56
        height: 78

        Image {
            id: picture
            objectName: "cardTileImage"
            anchors.fill: parent
            source: tile.pictureSource
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
            // Width only: the picture keeps its proportions. Logical pixels: Qt asks the provider
            // for them times the screen's pixel ratio.
            sourceSize.width: 56
            smooth: true
            visible: picture.status === Image.Ready
        }
        // Loading: a dark block with a lighter band sweeping across it every 1.5 s.
        Rectangle {
            objectName: "cardTileShimmer"
            anchors.fill: parent
            radius: 6
            visible: picture.status === Image.Loading
            color: "#2A2A2A"
            clip: true
            Rectangle {
                width: parent.width / 2
                height: parent.height
                color: "#3A3A3A"
                NumberAnimation on x {
                    running: picture.status === Image.Loading
                    from: -thumbnail.width / 2
                    to: thumbnail.width
                    duration: 1500
                    loops: Animation.Infinite
                }
            }
        }
        // No picture, or it failed to load.
        Rectangle {
            objectName: "cardTileError"
            anchors.fill: parent
            radius: 6
            visible: picture.status === Image.Null || picture.status === Image.Error
            color: "#2A2A2A"
            AppIcon {
                anchors.centerIn: parent
                name: "broken_image"
                size: 20
                color: "white"
                opacity: 0.3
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
    }

    Column {
        anchors.left: thumbnail.right
        anchors.leftMargin: 14
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            width: parent.width
            text: tile.name
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleSmall.pixelSize
            font.weight: Font.DemiBold
        }
        Row {
            visible: tile.foil || tile.conditionMark !== ""
            spacing: 6
            Rectangle {
                objectName: "cardTileFoil"
                visible: tile.foil
                width: foilText.implicitWidth + 12
                height: 18
                radius: 9
                color: Theme.scheme.tertiaryContainer
                Text {
                    id: foilText
                    anchors.centerIn: parent
                    text: qsTr("Foil")
                    color: Theme.scheme.onTertiaryContainer
                    font.pixelSize: Theme.typography.labelSmall.pixelSize
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "cardTileCondition"
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                text: tile.conditionMark
                color: tile.mutedColor
                font.pixelSize: Theme.typography.labelMedium.pixelSize
            }
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        IconButton {
            objectName: "cardTileWishlist"
            compact: true
            iconName: cardState.wished ? "favorite-fill" : "favorite"
            iconColor: cardState.wished ? Theme.scheme.error : tile.mutedColor
            toolTip: cardState.wished ? qsTr("Retirer de la wishlist") : qsTr("Ajouter à la wishlist")
            focusPolicy: Qt.NoFocus
            onClicked: cardState.toggleWished()
        }
        IconButton {
            objectName: "cardTileOwned"
            compact: true
            iconName: cardState.owned ? "check_circle-fill" : "add_circle"
            iconColor: cardState.owned ? Theme.scheme.primary : tile.mutedColor
            toolTip: cardState.owned ? qsTr("Possédée") : qsTr("Ajouter à la collection")
            focusPolicy: Qt.NoFocus
            onClicked: cardState.toggleOwned()
        }
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.current
    }
}

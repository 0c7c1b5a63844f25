pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Kit

// One deck of the decks tab: its name, the format's badge, the colour identity's pips, the card
// count, whether it keeps its format's rules and whether the collection holds all of it, its
// value, and a menu (Renommer, Dupliquer, Exporter…, Supprimer). Clicking the tile (or Enter on
// it) opens the deck; a right click or the Menu key opens the menu.
Rectangle {
    id: tile

    required property string name
    required property string formatLabel
    required property int cardCount
    required property var colors
    required property var valid
    required property int missingCopies
    required property string valueText
    required property bool isPublic

    signal opened()
    signal actionChosen(string action)

    function openMenu(item) {
        const menu = menuComponent.createObject(tile) as MenuPopup
        menu.chosen.connect(value => tile.actionChosen(value))
        menu.closed.connect(menu.destroy)
        menu.popup(item)
    }

    implicitHeight: 76
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.name
    Keys.onReturnPressed: tile.opened()
    Keys.onEnterPressed: tile.opened()
    Keys.onMenuPressed: tile.openMenu(menuButton)
    Keys.onDeletePressed: tile.actionChosen("delete")
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F2) {
            tile.actionChosen("rename")
            event.accepted = true
        }
    }

    Component {
        id: menuComponent
        MenuPopup {
            objectName: "deckMenu"
            entries: [{ text: qsTr("Renommer"), value: "rename" },
                      { text: qsTr("Dupliquer"), value: "duplicate" },
                      { text: qsTr("Exporter…"), value: "export" },
                      { text: qsTr("Supprimer"), value: "delete" }]
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: Theme.scheme.onSurface
        opacity: area.pressed ? 0.12 : area.containsMouse ? 0.06 : 0
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                tile.openMenu(menuButton)
            else
                tile.opened()
        }
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: figures.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Row {
            width: parent.width
            spacing: 8
            Text {
                id: title
                objectName: "deckTileName"
                width: Math.min(implicitWidth, parent.width - pips.width - (publicMark.visible ? 24 : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: tile.name
                elide: Text.ElideRight
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.bodyLarge.pixelSize
                font.weight: Font.DemiBold
            }
            Row {
                id: pips
                objectName: "deckTilePips"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Repeater {
                    model: tile.colors
                    Rectangle {
                        required property var modelData
                        width: 14
                        height: 14
                        radius: 7
                        color: modelData.color
                        border.width: 1
                        border.color: Qt.rgba(0, 0, 0, 0.25)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label
                    }
                }
            }
            AppIcon {
                id: publicMark
                objectName: "deckTilePublic"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.isPublic
                name: "share"
                size: 16
                color: Theme.scheme.onSurfaceVariant
            }
        }
        Row {
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 6
                radius: height / 2
                color: Theme.scheme.secondaryContainer
                Text {
                    id: badgeText
                    objectName: "deckTileFormat"
                    anchors.centerIn: parent
                    text: tile.formatLabel
                    color: Theme.scheme.onSecondaryContainer
                    font.pixelSize: Theme.typography.labelSmall.pixelSize
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "deckTileCount"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("%n carte(s)", "", tile.cardCount)
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
        }
    }

    Row {
        id: figures
        anchors.right: menuButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Row {
                anchors.right: parent.right
                spacing: 4
                visible: tile.valid !== null
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: tile.valid ? "check_circle" : "error"
                    size: 16
                    color: tile.valid ? Theme.scheme.primary : Theme.scheme.error
                }
                Text {
                    objectName: "deckTileLegality"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.valid ? qsTr("Légal") : qsTr("Non conforme")
                    color: tile.valid ? Theme.scheme.onSurfaceVariant : Theme.scheme.error
                    font.pixelSize: Theme.typography.labelMedium.pixelSize
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 4
                visible: tile.missingCopies >= 0
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: tile.missingCopies === 0 ? "inventory_2" : "sell"
                    size: 16
                    color: tile.missingCopies === 0 ? Theme.scheme.primary : Theme.scheme.tertiary
                }
                Text {
                    objectName: "deckTileCompleteness"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.missingCopies === 0 ? qsTr("Complet")
                                                   : qsTr("%n manquante(s)", "", tile.missingCopies)
                    color: tile.missingCopies === 0 ? Theme.scheme.onSurfaceVariant : Theme.scheme.tertiary
                    font.pixelSize: Theme.typography.labelMedium.pixelSize
                }
            }
        }
        Text {
            objectName: "deckTileValue"
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            horizontalAlignment: Text.AlignRight
            visible: tile.valueText !== ""
            text: tile.valueText
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleSmall.pixelSize
            font.weight: Font.DemiBold
        }
    }

    IconButton {
        id: menuButton
        objectName: "deckTileMenu"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "more_vert"
        toolTip: qsTr("Plus d'options")
        onClicked: tile.openMenu(menuButton)
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.activeFocus
    }
}

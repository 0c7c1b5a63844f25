import QtQuick
import Lumora.Collection
import Lumora.Core
import Lumora.Kit

// One sub-collection as a card: folder, name, how many printings it holds, and a menu with
// "Renommer" and "Supprimer". Clicking the row (or Enter on it) chooses it; a right click opens
// the menu too.
Rectangle {
    id: tile

    required property var entry

    signal chosen()
    signal renameAsked()
    signal deleteAsked()

    function openMenu(item) {
        const menu = menuComponent.createObject(tile) as MenuPopup
        menu.chosen.connect(value => {
            if (value === "rename")
                tile.renameAsked()
            else
                tile.deleteAsked()
        })
        menu.closed.connect(menu.destroy)
        menu.popup(item)
    }

    implicitHeight: 72
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.entry.name
    Keys.onReturnPressed: tile.chosen()
    Keys.onEnterPressed: tile.chosen()
    Keys.onMenuPressed: tile.openMenu(menuButton)

    Component {
        id: menuComponent
        MenuPopup {
            entries: [{ text: qsTr("Renommer"), value: "rename" },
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
                tile.chosen()
        }
    }

    AppIcon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "folder"
        color: Theme.scheme.primary
    }
    Column {
        anchors.left: icon.right
        anchors.leftMargin: 16
        anchors.right: menuButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: tile.entry.name
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyLarge.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "subCollectionCount"
            text: CardDetailFormat.cardCountText(tile.entry.cardCount)
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
    }
    IconButton {
        id: menuButton
        objectName: "subCollectionMenu"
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

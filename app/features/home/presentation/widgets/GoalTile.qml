import QtQuick
import Lumora.Core
import Lumora.Home
import Lumora.Kit

// One goal: its name and how many of its cards are owned, with a bar. A click (or Enter) edits
// it; a right click (or the Menu key) offers "Modifier" and "Supprimer"; Delete asks to delete.
Rectangle {
    id: tile

    required property var goal

    signal editAsked()
    signal deleteAsked()

    function openMenu(x, y) {
        const menu = menuComponent.createObject(tile) as MenuPopup
        menu.chosen.connect(value => {
            if (value === "edit")
                tile.editAsked()
            else
                tile.deleteAsked()
        })
        menu.closed.connect(menu.destroy)
        anchor.x = x
        anchor.y = y
        menu.popup(anchor)
    }

    implicitHeight: 72
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.goal.name
    Keys.onReturnPressed: tile.editAsked()
    Keys.onEnterPressed: tile.editAsked()
    Keys.onDeletePressed: tile.deleteAsked()
    Keys.onMenuPressed: tile.openMenu(16, tile.height)

    GoalProgressViewModel {
        id: progress
        goalId: tile.goal.id
    }

    Component {
        id: menuComponent
        MenuPopup {
            objectName: "goalMenu"
            entries: [{ text: qsTr("Modifier"), value: "edit" },
                      { text: qsTr("Supprimer"), value: "delete" }]
        }
    }
    // Where the menu opens: under the pointer, or under the tile's start from the keyboard.
    Item {
        id: anchor
        width: 1
        height: 1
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
            tile.forceActiveFocus()
            if (mouse.button === Qt.RightButton)
                tile.openMenu(mouse.x, mouse.y)
            else
                tile.editAsked()
        }
        // A long press still deletes, for touch screens.
        onPressAndHold: mouse => {
            if (mouse.button === Qt.LeftButton)
                tile.deleteAsked()
        }
    }

    Column {
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Item {
            width: parent.width
            height: name.implicitHeight
            Text {
                id: name
                objectName: "goalName"
                anchors.left: parent.left
                anchors.right: count.left
                anchors.rightMargin: 12
                text: tile.goal.name
                elide: Text.ElideRight
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.bodyLarge.pixelSize
                font.weight: Font.DemiBold
            }
            Item {
                id: count
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: progress.state === GoalProgressViewModel.Ready ? countText.implicitWidth
                     : progress.state === GoalProgressViewModel.Loading ? 16 : 0
                height: 16
                Text {
                    id: countText
                    objectName: "goalCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: progress.state === GoalProgressViewModel.Ready
                    text: progress.countText
                    color: Theme.scheme.primary
                    font.pixelSize: Theme.typography.bodyLarge.pixelSize
                    font.weight: Font.DemiBold
                }
                CircularProgress {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    lineWidth: 2
                    visible: progress.state === GoalProgressViewModel.Loading
                }
            }
        }
        LinearProgress {
            objectName: "goalBar"
            width: parent.width
            height: 4
            color: Theme.scheme.surfaceContainerHighest
            visible: progress.state === GoalProgressViewModel.Ready
                     || progress.state === GoalProgressViewModel.Loading
            indeterminate: progress.state === GoalProgressViewModel.Loading
            value: progress.fraction
        }
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.activeFocus
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// Ctrl+K: a search box over every command of the app and of the page shown, filtered as one
// types (accents and case aside), each with its shortcut. Up and Down move the highlight,
// Enter runs it, Escape closes.
T.Popup {
    id: palette

    property Item _focusBefore: null

    function run(row) {
        // Closed first: the command may open a page or a dialog of its own.
        close()
        commands.run(row)
    }

    objectName: "commandPalette"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round(Math.min(96, parent.height * 0.12)) : 0
    width: parent ? Math.min(560, parent.width - 32) : 480
    height: parent ? Math.min(implicitHeight, parent.height - y - 16) : implicitHeight
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 8

    onAboutToShow: {
        _focusBefore = parent ? parent.Window.activeFocusItem : null
        field.text = ""
        commands.query = ""
        list.currentIndex = 0
    }
    onOpened: field.forceActiveFocus()
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }

    background: Rectangle {
        radius: 16
        color: Theme.scheme.surfaceContainerHigh
    }

    CommandPaletteModel {
        id: commands
        objectName: "commandPaletteModel"
    }

    // The list is reached by id from the field's keys, so the content is made at once.
    contentItem: Column { // qmllint disable deferred-property-id
        spacing: 8
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Palette de commandes")

        FilledTextField {
            id: field
            objectName: "commandPaletteField"
            width: parent.width
            dense: true
            leadingIcon: "search"
            placeholderText: qsTr("Rechercher une commande…")
            onEdited: text => {
                commands.query = text
                list.currentIndex = 0
            }
            Keys.onDownPressed: list.currentIndex = Math.min(list.count - 1, list.currentIndex + 1)
            Keys.onUpPressed: list.currentIndex = Math.max(0, list.currentIndex - 1)
            onAccepted: palette.run(list.currentIndex)
        }

        ListView {
            id: list
            objectName: "commandPaletteList"
            width: parent.width
            height: Math.min(count, 8) * 48
            clip: true
            model: commands
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            delegate: Rectangle {
                id: row
                required property int index
                required property string text
                required property string shortcut
                objectName: "commandPaletteRow" + index
                width: ListView.view.width
                height: 48
                radius: 8
                color: row.ListView.isCurrentItem
                       ? Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g,
                                 Theme.scheme.onSurface.b, 0.10)
                       : "transparent"
                Accessible.role: Accessible.MenuItem
                Accessible.name: row.text

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: keys.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.text
                    elide: Text.ElideRight
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.bodyLarge.pixelSize
                }
                Text {
                    id: keys
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.shortcut
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.labelLarge.pixelSize
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: list.currentIndex = row.index
                    onClicked: palette.run(row.index)
                }
            }
        }

        Text {
            objectName: "commandPaletteEmpty"
            visible: list.count === 0
            leftPadding: 16
            bottomPadding: 8
            text: qsTr("Aucune commande ne correspond")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
    }
}

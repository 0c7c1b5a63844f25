pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A small menu of text entries, opened next to the control that asked for it (`popup(item)`).
// Choosing an entry emits `chosen` with its value; Escape or a click outside closes it without a
// choice. Up and Down move between entries, Enter chooses.
T.Popup {
    id: menu

    // [{ text: "Renommer", value: "rename" }, ...]
    property var entries: []
    property int currentIndex: 0

    signal chosen(string value)

    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    // The keyboard goes back where it was when this opened (a page's list, a sheet's row).
    property Item _focusBefore: null

    function popup(item) {
        _focusBefore = item.Window.activeFocusItem
        const at = item.mapToItem(parent, item.width, item.height)
        x = Math.max(8, Math.min(parent.width - width - 8, at.x - width))
        y = Math.max(8, Math.min(parent.height - height - 8, at.y))
        currentIndex = 0
        open()
    }
    function choose(index) {
        const entry = entries[index]
        close()
        chosen(entry.value)
    }

    parent: T.Overlay.overlay
    focus: true
    modal: false
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    topPadding: 8
    bottomPadding: 8
    implicitWidth: Math.max(112, column.implicitWidth)
    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    background: Rectangle {
        radius: 4
        color: Theme.scheme.surfaceContainer
        Shadow {
            anchors.fill: parent
            z: -1
            radius: 4
            level: 2
        }
    }

    // The entries are found by id from the delegates, so the content is made at once.
    contentItem: Column { // qmllint disable deferred-property-id
        id: column
        focus: true
        Keys.onUpPressed: menu.currentIndex = Math.max(0, menu.currentIndex - 1)
        Keys.onDownPressed: menu.currentIndex = Math.min(menu.entries.length - 1, menu.currentIndex + 1)
        Keys.onReturnPressed: menu.choose(menu.currentIndex)
        Keys.onEnterPressed: menu.choose(menu.currentIndex)

        Repeater {
            model: menu.entries
            delegate: Rectangle {
                id: entryItem
                required property var modelData
                required property int index
                objectName: "menuEntry_" + modelData.value
                implicitWidth: Math.max(112, label.implicitWidth + 24)
                width: Math.max(column.width, implicitWidth)
                height: 48
                color: entryItem.index === menu.currentIndex && (area.containsMouse || menu.activeFocus)
                       ? Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g,
                                 Theme.scheme.onSurface.b, 0.08)
                       : "transparent"
                Text {
                    id: label
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entryItem.modelData.text
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.bodyLarge.pixelSize
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onContainsMouseChanged: if (containsMouse) menu.currentIndex = entryItem.index
                    onClicked: menu.choose(entryItem.index)
                }
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// The bottom navigation bar of the tab shell: 64 high, every label shown, a pill indicator
// behind the selected icon and a filled icon for the selected destination. `destinations` is a
// list of { text, icon, selectedIcon, objectName }; a tap emits `activated(index)` and the shell
// decides what happens (switching or resetting a branch), then moves `currentIndex`.
Rectangle {
    id: root

    property var destinations: []
    property int currentIndex: 0

    signal activated(int index)

    implicitWidth: 400
    implicitHeight: 64
    color: Theme.surfaces.navigationBarBackground
    Accessible.role: Accessible.PageTabList

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.scheme.outlineVariant
        opacity: 0.5
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: root.destinations

            delegate: T.AbstractButton {
                id: destination

                required property var modelData
                required property int index
                readonly property bool selected: index === root.currentIndex

                objectName: modelData.objectName !== undefined ? modelData.objectName
                                                                : root.objectName + "_" + index
                width: root.width / Math.max(1, root.destinations.length)
                height: root.height
                text: modelData.text
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: text
                Accessible.role: Accessible.PageTab
                Accessible.checkable: true
                Accessible.checked: selected
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.activated(index)

                background: null
                contentItem: Item {
                    // The pill's place: indicator, hover layer, focus ring and icon share it.
                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 6
                        width: 64
                        height: 32

                        Rectangle {
                            objectName: destination.selected ? "navigationIndicator" : ""
                            anchors.centerIn: parent
                            height: 32
                            width: destination.selected ? 64 : 32
                            radius: height / 2
                            color: Theme.surfaces.navigationIndicator
                            opacity: destination.selected ? 1 : 0
                            Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
                            Behavior on opacity { NumberAnimation { duration: 150 } }
                        }
                        // Hover and press layer, in the pill's shape even when not selected.
                        Rectangle {
                            anchors.fill: parent
                            radius: 16
                            color: Theme.scheme.onSurface
                            opacity: destination.pressed ? 0.12 : destination.hovered ? 0.08 : 0
                        }
                        FocusRing {
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: 19
                            visible: destination.visualFocus
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            name: destination.selected ? destination.modelData.selectedIcon
                                                       : destination.modelData.icon
                            color: destination.selected ? Theme.scheme.onPrimaryContainer
                                                        : Theme.scheme.onSurfaceVariant
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 42
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: destination.text
                        color: destination.selected ? Theme.scheme.onSurface
                                                    : Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.navigationLabel.pixelSize
                        font.weight: Theme.navigationLabel.weight
                        font.letterSpacing: Theme.navigationLabel.letterSpacing
                    }
                }
            }
        }
    }
}

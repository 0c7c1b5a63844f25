pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A row of segments with exactly one selected. `segments` is a list of
// { text, icon, objectName }; choosing a segment only emits `activated(index)`: the owner moves
// `currentIndex` when its state follows, so the control never runs ahead of the state.
Item {
    id: root

    property var segments: []
    property int currentIndex: 0

    signal activated(int index)

    implicitWidth: 120 * Math.max(1, segments.length)
    implicitHeight: 40
    Accessible.role: Accessible.Grouping

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.scheme.outline
        z: 2
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: root.segments

            delegate: T.AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: index === root.currentIndex
                readonly property color ink: selected ? Theme.scheme.onSecondaryContainer
                                                      : Theme.scheme.onSurface
                // Only the outer ends are rounded: inner segments draw a pill wider than
                // themselves and clip it, so their inner edges are straight dividers.
                readonly property real pillX: index === 0 ? 0 : -root.height
                readonly property real pillWidth: width + (index === 0 ? 0 : root.height)
                                                  + (index === root.segments.length - 1 ? 0
                                                                                        : root.height)

                objectName: modelData.objectName !== undefined ? modelData.objectName
                                                                : root.objectName + "_" + index
                width: root.width / Math.max(1, root.segments.length)
                height: root.height
                text: modelData.text !== undefined ? modelData.text : ""
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: text
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: selected
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: root.activated(index)

                background: Item {
                    clip: true
                    Rectangle {
                        x: segment.pillX
                        width: segment.pillWidth
                        height: parent.height
                        radius: height / 2
                        color: Theme.scheme.secondaryContainer
                        opacity: segment.selected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 150 } }
                    }
                    Rectangle {
                        x: segment.pillX
                        width: segment.pillWidth
                        height: parent.height
                        radius: height / 2
                        color: segment.ink
                        opacity: segment.pressed ? 0.12 : segment.hovered ? 0.08 : 0
                    }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.scheme.outline
                    }
                    FocusRing {
                        anchors.margins: 3
                        radius: 4
                        visible: segment.visualFocus
                    }
                }

                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: segment.selected || (segment.modelData.icon || "") !== ""
                            name: segment.selected ? "check" : (segment.modelData.icon || "")
                            size: 18
                            color: segment.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.text
                            color: segment.ink
                            font.pixelSize: Theme.typography.labelLarge.pixelSize
                            font.weight: Theme.typography.labelLarge.weight
                        }
                    }
                }
            }
        }
    }
}

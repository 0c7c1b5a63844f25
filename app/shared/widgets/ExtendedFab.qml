import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A floating action button: an icon with a label (extended) or, without `text`, a 56 × 56 icon
// button whose tooltip names it.
T.AbstractButton {
    id: control

    property string iconName: "add"
    property string toolTip

    implicitWidth: text !== "" ? Math.max(80, implicitContentWidth + 32) : 56
    implicitHeight: 56
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text !== "" ? text : toolTip
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        Shadow {
            anchors.fill: parent
            radius: 16
            level: control.hovered ? 4 : 3
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.scheme.primaryContainer
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.scheme.onPrimaryContainer
            opacity: control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
        FocusRing {
            radius: 19
            visible: control.visualFocus
        }
    }

    contentItem: Item {
        // The row below, sized by its content (not placed: no loop through the position).
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: 12
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                color: Theme.scheme.onPrimaryContainer
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.text !== ""
                text: control.text
                color: Theme.scheme.onPrimaryContainer
                font.pixelSize: Theme.typography.labelLarge.pixelSize
                font.weight: Theme.typography.labelLarge.weight
            }
        }
    }

    KitToolTip {
        parent: control
        above: true
        visible: control.hovered && control.toolTip !== "" && control.text === ""
        text: control.toolTip
    }
}

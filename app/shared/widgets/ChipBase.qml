import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// What filter and choice chips share: 32 high, radius 8, outlined when not selected and filled
// with the secondary container when selected (with a check mark), an optional colour disc
// (mana colours, rarities) and an optional leading icon.
T.AbstractButton {
    id: control

    property bool selected: false
    property color discColor: "transparent"
    property string iconName
    property bool showCheckmark: true

    readonly property color labelColor: !enabled ? fade(Theme.scheme.onSurface, 0.38)
                                      : selected ? Theme.scheme.onSecondaryContainer
                                      : Theme.scheme.onSurfaceVariant

    function fade(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: showCheckmark || iconName !== "" || discColor.a > 0 ? 8 : 16
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item { // qmllint disable deferred-property-id
        // As wide as the chip's widest face (selected, with its check mark), so that selecting a
        // chip never moves its neighbours; the face shown sits in the middle.
        implicitWidth: (control.showCheckmark || control.iconName !== "" ? 18 + 8 : 0)
                       + (control.discColor.a > 0 ? 16 + 8 : 0) + label.implicitWidth
        implicitHeight: faces.implicitHeight

        Row {
            id: faces
            anchors.verticalCenter: parent.verticalCenter
            x: Math.round((parent.width - width) / 2)
            spacing: 8

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.selected && control.showCheckmark
                name: "check"
                size: 18
                color: control.labelColor
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== "" && !(control.selected && control.showCheckmark)
                name: control.iconName
                size: 18
                color: control.selected ? control.labelColor : Theme.scheme.primary
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.discColor.a > 0
                width: 16
                height: 16
                radius: 8
                color: control.discColor
                border.width: 1
                border.color: control.fade(Theme.scheme.outline, 0.6)
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                color: control.labelColor
                font.pixelSize: Theme.typography.labelLarge.pixelSize
                font.weight: Theme.typography.labelLarge.weight
            }
        }
    }

    background: Rectangle {
        radius: Theme.chipRadius
        color: control.selected ? (control.enabled ? Theme.scheme.secondaryContainer
                                                   : control.fade(Theme.scheme.onSurface, 0.12))
                                : "transparent"
        border.width: control.selected ? 0 : 1
        border.color: control.enabled ? Theme.scheme.outlineVariant
                                      : control.fade(Theme.scheme.onSurface, 0.12)
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.labelColor
            opacity: !control.enabled ? 0 : control.pressed ? 0.12 : control.hovered ? 0.08 : 0
        }
        FocusRing {
            radius: parent.radius + 2
            visible: control.visualFocus
        }
    }
}

import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A round icon-only button. Its tooltip is also its accessible name, since there is no label.
T.AbstractButton {
    id: control

    property string iconName
    property string toolTip
    property color iconColor: Theme.scheme.onSurfaceVariant
    property real iconSize: 24
    // 32 instead of 40, for rows of small actions inside list items and cards.
    property bool compact: false

    implicitWidth: compact ? 32 : 40
    implicitHeight: implicitWidth
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: toolTip
    Accessible.role: Accessible.Button

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: control.iconName
            size: control.compact ? Math.min(control.iconSize, 20) : control.iconSize
            color: control.enabled
                   ? control.iconColor
                   : Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g,
                             Theme.scheme.onSurface.b, 0.38)
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: control.iconColor
            opacity: !control.enabled ? 0 : control.pressed ? 0.12 : control.hovered ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }
        FocusRing {
            radius: width / 2
            visible: control.visualFocus
        }
    }

    // Made on the first hover: a page of result rows holds two buttons a row, and a tooltip is a
    // popup of its own. It takes the loader's place (the button's) as its parent.
    Loader {
        anchors.fill: parent
        active: control.hovered && control.toolTip !== ""
        source: "KitToolTip.qml"
        onLoaded: {
            const tip = item as KitToolTip
            tip.text = Qt.binding(() => control.toolTip)
            tip.visible = true
        }
    }
}

import QtQuick
import Lumora.Core
import Lumora.Kit

// A shortcut to another tab: icon over label on a tinted box; click, Enter or Space runs it.
Rectangle {
    id: chip

    property string iconName
    property string label

    signal activated()

    implicitHeight: 76
    radius: Theme.cardRadius
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onReturnPressed: chip.activated()
    Keys.onEnterPressed: chip.activated()
    Keys.onSpacePressed: chip.activated()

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
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.activated()
    }
    Column {
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: chip.iconName
            color: Theme.scheme.onSurface
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: chip.label
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.labelMedium.pixelSize
            font.weight: Font.DemiBold
        }
    }
    FocusRing {
        radius: chip.radius + 3
        visible: chip.activeFocus
    }
}

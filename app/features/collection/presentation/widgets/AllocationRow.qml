import QtQuick
import Lumora.Core
import Lumora.Kit

// One row of the allocation sheet: an icon, a title, and on the right the count ("× 2") or a
// small progress ring while its save is in flight. Click, Enter or Space activates it.
Item {
    id: row

    property string iconName
    property color iconColor: Theme.scheme.onSurfaceVariant
    property string title
    property color titleColor: Theme.scheme.onSurface
    property bool showCount: true
    property int quantity: 0
    property bool saving: false

    signal activated()

    implicitHeight: 52
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: showCount ? title + ", " + quantity : title
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.onSurface
        opacity: area.pressed ? 0.12 : area.containsMouse ? 0.06 : 0
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.activated()
    }

    AppIcon {
        id: icon
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        name: row.iconName
        color: row.iconColor
    }
    Text {
        anchors.left: icon.right
        anchors.leftMargin: 16
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        elide: Text.ElideRight
        color: row.titleColor
        font.pixelSize: Theme.typography.bodyLarge.pixelSize
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(count.implicitWidth, 18)
        height: 24
        visible: row.showCount

        CircularProgress {
            objectName: "allocationRowSaving"
            anchors.centerIn: parent
            width: 18
            height: 18
            lineWidth: 2
            visible: row.saving
        }
        Text {
            id: count
            objectName: "allocationRowCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.saving
            text: "× " + row.quantity
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyLarge.pixelSize
            font.weight: Font.DemiBold
        }
    }

    FocusRing {
        visible: row.activeFocus
        radius: 4
    }
}

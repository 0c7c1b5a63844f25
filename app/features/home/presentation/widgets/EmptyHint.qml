import QtQuick
import Lumora.Core
import Lumora.Kit

// An empty section: a small icon and a short text.
Item {
    id: hint

    property string iconName
    property string text

    implicitHeight: 56

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: hint.iconName
            size: 20
            color: Theme.scheme.onSurfaceVariant
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: hint.text
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
    }
}

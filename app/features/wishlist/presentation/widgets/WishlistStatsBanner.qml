import QtQuick
import Lumora.Core
import Lumora.Kit

// How many wished cards were acquired: a bar and "a / t acquises". Nothing while the figures are
// unknown or when nothing was ever wished.
Item {
    id: banner

    property bool shown: false
    property real fraction: 0
    property string text

    visible: shown
    implicitHeight: shown ? 32 : 0

    LinearProgress {
        objectName: "wishlistStatsBar"
        anchors.left: parent.left
        anchors.right: label.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 6
        value: banner.fraction
        color: Theme.scheme.surfaceContainerHighest
        barColor: Theme.scheme.primary
    }
    Text {
        id: label
        objectName: "wishlistStatsText"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        color: Theme.scheme.onSurfaceVariant
        font.pixelSize: Theme.typography.bodySmall.pixelSize
    }
}

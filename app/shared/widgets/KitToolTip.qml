import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// The plain tooltip bubble of the kit (inverse surface, small text), shown under or above its
// parent control after a short hover.
T.ToolTip {
    id: tip

    property bool above: false

    x: parent ? (parent.width - width) / 2 : 0
    y: above ? -height - 6 : (parent ? parent.height + 4 : 0)
    delay: 500
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 6
    leftPadding: 8
    rightPadding: 8
    margins: 4
    contentItem: Text {
        text: tip.text
        color: Theme.scheme.inverseOnSurface
        font.pixelSize: Theme.typography.bodySmall.pixelSize
    }
    background: Rectangle {
        radius: 4
        color: Theme.scheme.inverseSurface
    }
}

import QtQuick
import Lumora.Core

// A 6-high rounded progress bar: determinate from `value` (0 to 1), or a travelling segment
// when `indeterminate`.
Rectangle {
    id: root

    property real value: 0
    property bool indeterminate: false
    property color barColor: Theme.scheme.primary

    property real _phase

    implicitWidth: 200
    implicitHeight: 6
    radius: height / 2
    color: Theme.scheme.secondaryContainer
    clip: indeterminate
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        objectName: "linearProgressBar"
        height: parent.height
        radius: parent.radius
        color: root.barColor
        x: root.indeterminate ? (root.width * 1.4) * root._phase - root.width * 0.4 : 0
        width: root.indeterminate ? root.width * 0.4
                                  : root.width * Math.max(0, Math.min(1, root.value))
        Behavior on width { enabled: !root.indeterminate; NumberAnimation { duration: 200 } }
    }

    NumberAnimation on _phase {
        running: root.indeterminate && root.visible
        from: 0
        to: 1
        duration: 1400
        loops: Animation.Infinite
        easing.type: Easing.InOutQuad
    }
}

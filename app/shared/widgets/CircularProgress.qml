import QtQuick
import Lumora.Core

// A Material circular progress indicator drawn on a Canvas: determinate from `value` (0 to 1),
// or, when `indeterminate`, a spinning arc that grows and shrinks.
Item {
    id: root

    property real value: 0
    property bool indeterminate: true
    property bool running: visible && indeterminate
    property color color: Theme.scheme.primary
    property color trackColor: "transparent"
    property real lineWidth: 4

    property real _sweep
    property real _rotation

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.ProgressBar

    onColorChanged: canvas.requestPaint()
    onValueChanged: canvas.requestPaint()
    on_SweepChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        rotation: root.indeterminate ? root._rotation : 0
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - root.lineWidth / 2
            ctx.lineWidth = root.lineWidth
            ctx.lineCap = "round"
            if (root.trackColor.a > 0) {
                ctx.strokeStyle = root.trackColor
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                ctx.stroke()
            }
            const fraction = root.indeterminate ? root._sweep : Math.max(0, Math.min(1, root.value))
            if (fraction <= 0)
                return
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + fraction * 2 * Math.PI)
            ctx.stroke()
        }
    }

    NumberAnimation on _rotation {
        running: root.running
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
    }
    SequentialAnimation on _sweep {
        running: root.running
        loops: Animation.Infinite
        NumberAnimation { from: 0.08; to: 0.72; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.72; to: 0.08; duration: 700; easing.type: Easing.InOutQuad }
    }
}

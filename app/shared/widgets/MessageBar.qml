import QtQuick
import Lumora

// Transient messages at the bottom of a page, one at a time: `show` queues a message, each stays
// `durationMs` (4 s by default) and then gives way to the next. `color` replaces the inverse
// surface (the error colour for failures); the text then takes black or white for contrast.
Item {
    id: root

    property int defaultDurationMs: 4000
    readonly property string currentText: current ? current.text : ""
    readonly property int pendingCount: queue.length
    readonly property int currentDurationMs: current ? current.durationMs : 0
    property var current: null
    property var queue: []

    function show(text, durationMs, color) {
        const message = {
            text: text,
            durationMs: durationMs !== undefined && durationMs > 0 ? durationMs : defaultDurationMs,
            color: color !== undefined ? color : null
        }
        queue = queue.concat([message])
        if (!current && !hide.running)
            next()
    }

    function next() {
        if (queue.length === 0) {
            current = null
            return
        }
        current = queue[0]
        queue = queue.slice(1)
        timer.interval = current.durationMs
        timer.restart()
    }

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: 48 + 2 * 12 + 16
    z: 100

    Timer {
        id: timer
        onTriggered: hide.start()
    }

    SequentialAnimation {
        id: hide
        NumberAnimation { target: bar; property: "opacity"; to: 0; duration: 150 }
        ScriptAction { script: root.next() }
    }

    Rectangle {
        id: bar
        objectName: "messageBarSurface"
        readonly property color background: root.current && root.current.color
                                            ? root.current.color : Theme.scheme.inverseSurface
        readonly property color ink: root.current && root.current.color
                                     ? Theme.contrastColor(background)
                                     : Theme.scheme.inverseOnSurface

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.current ? 12 : -8
        width: Math.min(parent.width - 24, Math.max(344, label.implicitWidth + 32))
        height: Math.max(48, label.implicitHeight + 28)
        radius: 4
        color: background
        opacity: root.current ? 1 : 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.currentText

        Behavior on opacity { enabled: !hide.running; NumberAnimation { duration: 150 } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        Shadow {
            anchors.fill: parent
            z: -1
            radius: 4
            level: 3
        }

        Text {
            id: label
            objectName: "messageBarText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.currentText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: bar.ink
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
    }
}

import QtQuick
import Lumora.Core

// Draws the app's message queue at the bottom of the window: the root has the one instance, and
// every screen, sheet and dialog queues its messages with `Messages.show(...)`. An error message
// sits on the error colour with black or white ink for contrast.
Item {
    id: root

    // What the bar shows, kept while it fades out after the queue moved on.
    property string shownText: ""
    property bool shownAsError: false

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: 48 + 2 * 12 + 16
    z: 100

    function take() {
        if (!Messages.showing)
            return
        root.shownText = Messages.text
        root.shownAsError = Messages.tone === Messages.Error
    }

    // Made while a message may already show (the root makes the bar on the first one).
    Component.onCompleted: take()

    Connections {
        target: Messages
        function onCurrentChanged() { root.take() }
    }

    Rectangle {
        id: bar
        objectName: "messageBarSurface"
        readonly property color background: root.shownAsError ? Theme.scheme.error
                                                               : Theme.scheme.inverseSurface
        readonly property color ink: root.shownAsError ? Theme.contrastColor(background)
                                                       : Theme.scheme.inverseOnSurface

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Messages.showing ? 12 : -8
        width: Math.min(parent.width - 24, Math.max(344, label.implicitWidth + 32))
        height: Math.max(48, label.implicitHeight + 28)
        radius: 4
        color: background
        opacity: Messages.showing ? 1 : 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.shownText

        Behavior on opacity { NumberAnimation { duration: 150 } }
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
            text: root.shownText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: bar.ink
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
    }
}

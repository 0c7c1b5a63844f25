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
    property string shownAction: ""
    // Where the bar sits: at the bottom, unless that would cover what the user just acted on;
    // then at the top, below `topInset` (the top bar).
    property bool atTop: false
    property real topInset: 64

    anchors.fill: parent
    z: 100

    function take() {
        if (!Messages.showing)
            return
        root.shownText = Messages.text
        root.shownAsError = Messages.tone === Messages.Error
        root.shownAction = Messages.actionLabel
        root.atTop = Messages.targetBottom > root.height - bar.height - 24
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
        y: root.atTop ? root.topInset + (Messages.showing ? 12 : -8)
                      : root.height - height - (Messages.showing ? 12 : -8)
        width: Math.min(parent.width - 24,
                        Math.max(344, label.implicitWidth + actionButton.implicitWidth + 40))
        height: Math.max(48, label.implicitHeight + 28)
        radius: 4
        color: background
        opacity: Messages.showing ? 1 : 0
        visible: opacity > 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.shownText

        Behavior on opacity { NumberAnimation { duration: 150 } }
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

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
            anchors.right: actionButton.visible ? actionButton.left : parent.right
            anchors.leftMargin: 16
            anchors.rightMargin: actionButton.visible ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.shownText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: bar.ink
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }

        TextButton {
            id: actionButton
            objectName: "messageBarAction"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shownAction !== ""
            text: root.shownAction
            contentColor: root.shownAsError ? bar.ink : Theme.scheme.inversePrimary
            onClicked: Messages.runAction()
        }
    }
}

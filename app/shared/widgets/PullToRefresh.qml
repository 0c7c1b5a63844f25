import QtQuick
import Lumora.Core

// Pull-to-refresh around a ListView or GridView (the first Flickable child, or `flickable`):
// dragging the list down past `threshold` at its top emits `refresh()`; while `refreshing` the
// spinner stays at the top. The owner sets `refreshing` for as long as its reload runs.
Item {
    id: root

    property Flickable flickable: null
    property bool refreshing: false
    property real threshold: 72
    default property alias content: holder.data

    // A list at rest with a top margin sits at contentY = originY - topMargin: that is no pull.
    readonly property real pull: flickable ? Math.max(0, flickable.originY - flickable.topMargin
                                                         - flickable.contentY) : 0
    property bool _armed: false

    signal refresh()

    Component.onCompleted: {
        if (flickable)
            return
        for (let i = 0; i < holder.children.length; ++i) {
            if (holder.children[i] instanceof Flickable) {
                flickable = holder.children[i]
                break
            }
        }
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Connections {
        target: root.flickable
        function onDraggingChanged() {
            if (root.flickable.dragging) {
                root._armed = false
                return
            }
            if (root.pull >= root.threshold && !root.refreshing)
                root.refresh()
        }
    }
    onPullChanged: if (flickable && flickable.dragging) _armed = pull >= threshold

    Rectangle {
        id: bubble
        objectName: "pullToRefreshIndicator"
        readonly property real progress: Math.min(1, root.pull / root.threshold)

        anchors.horizontalCenter: parent.horizontalCenter
        width: 40
        height: 40
        radius: 20
        y: root.refreshing ? 16 : Math.min(root.pull, root.threshold * 1.3) - height
        visible: root.refreshing || root.pull > 0
        color: Theme.scheme.surfaceContainerLow
        Behavior on y { enabled: !root.flickable || !root.flickable.dragging; NumberAnimation { duration: 150 } }

        Shadow {
            anchors.fill: parent
            z: -1
            radius: 20
            level: 2
        }

        CircularProgress {
            anchors.centerIn: parent
            width: 24
            height: 24
            lineWidth: 2.5
            indeterminate: root.refreshing
            value: bubble.progress * 0.8
            opacity: root.refreshing || root._armed ? 1 : 0.5
        }
    }
}

import QtQuick
import Lumora.Core

// A placeholder block for content that is loading, with a light band sweeping across it. The
// band is a moving stop of the block's own gradient, so it keeps the rounded corners.
Rectangle {
    id: root

    property bool shimmer: true
    property real _phase

    readonly property color base: Theme.scheme.surfaceContainerHighest
    readonly property color highlight: Theme.isDark ? Qt.lighter(base, 1.25) : Qt.lighter(base, 1.06)

    implicitWidth: 120
    implicitHeight: 16
    radius: 6
    color: base
    Accessible.ignored: true

    // The band fades in and out at the ends so that restarting the sweep does not flash.
    readonly property color _band: Qt.tint(base, Qt.rgba(highlight.r, highlight.g, highlight.b,
                                                         shimmer ? Math.sin(Math.PI * _phase) : 0))

    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: root.base }
        GradientStop { position: Math.max(0.001, root._phase - 0.3); color: root.base }
        GradientStop { position: root._phase; color: root._band }
        GradientStop { position: Math.min(0.999, root._phase + 0.3); color: root.base }
        GradientStop { position: 1; color: root.base }
    }

    NumberAnimation on _phase {
        running: root.shimmer && root.visible
        from: 0.002
        to: 0.998
        duration: 1300
        loops: Animation.Infinite
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core

// A soft drop shadow made of a few stacked translucent rounded rectangles, so it draws the same
// in the software renderer (no blur shader). Place it behind the surface it belongs to, with
// the same geometry; `level` follows the Material elevation levels (0 = none).
Item {
    id: root

    property real radius: 0
    property int level: 1

    Repeater {
        model: root.level > 0 ? 4 : 0
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * (0.5 + root.level * 0.5)
            x: -spread
            y: -spread + root.level * 1.2
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.radius + spread
            color: Qt.rgba(0, 0, 0, (Theme.isDark ? 0.16 : 0.055) / (index + 1))
        }
    }
}

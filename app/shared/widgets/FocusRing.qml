import QtQuick
import Lumora.Core

// The keyboard focus indicator: a ring just outside the control, so focus is visible without
// changing the control's own colours.
Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    radius: 0
    color: "transparent"
    border.width: 2
    border.color: Theme.scheme.secondary
}

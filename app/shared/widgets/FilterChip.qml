import QtQuick
import Lumora.Core

// A chip that toggles: several of a group may be selected. `toggled` carries the new value; an
// owner that binds `selected` to its own state turns `autoToggle` off and applies it itself.
ChipBase {
    id: chip

    property bool autoToggle: true

    signal toggled(bool selected)

    onClicked: {
        const next = !selected
        if (autoToggle)
            selected = next
        toggled(next)
    }
}

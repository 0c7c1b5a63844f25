pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// Draws the router of the current signed-in status. A new router (sign-in, sign-out) replaces the
// whole scene, so no page of the previous session survives it.
Item {
    id: root

    objectName: "routerView"

    Repeater {
        model: Navigator.router ? [Navigator.router] : []

        delegate: RouterScene {
            required property var modelData

            width: root.width
            height: root.height
            router: modelData
        }
    }
}

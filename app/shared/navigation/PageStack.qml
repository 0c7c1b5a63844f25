pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The pages of one stack. Every page stays instantiated while it is in the stack, so a page
// under another keeps its fields and scroll position; only the top one is shown. A focus scope:
// taking the focus hands it to the page on top, not to the stack.
FocusScope {
    id: root

    property PageStackModel stack

    Repeater {
        model: root.stack

        delegate: Loader {
            required property int index
            required property url pageSource
            required property var pageProperties

            width: root.width
            height: root.height
            visible: index === (root.stack?.count ?? 0) - 1
            focus: visible
            Component.onCompleted: setSource(pageSource, pageProperties)
        }
    }
}

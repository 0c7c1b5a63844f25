import QtQuick
import QtQuick.Controls.impl
import Lumora.Core

// A vendored Material Symbols icon, drawn as a tinted SVG. `name` is the file name without the
// extension ("home", "home-fill"), so a filled variant is just another name.
Item {
    id: root

    property string name
    property real size: 24
    property color color: Theme.scheme.onSurface

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    IconImage {
        anchors.fill: parent
        sourceSize.width: root.size
        sourceSize.height: root.size
        // Resolved next to this file: the icons are resources of the same module.
        source: root.name !== "" ? Qt.resolvedUrl("icons/" + root.name + ".svg") : ""
        color: root.color
        fillMode: Image.PreserveAspectFit
        // Decoded off the UI thread: a page's first frame does not wait for its icons.
        asynchronous: true
    }
}

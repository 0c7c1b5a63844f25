import QtQuick
import Lumora

// The root of everything the user sees, coloured by the theme singleton, which blends every
// change over 200 ms. The pages of the current session state are drawn by the router view.
Item {
    id: app
    objectName: "lumoraApp"
    readonly property string title: "Lumora"

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaces.pageBackground
    }

    RouterView {
        anchors.fill: parent
        focus: true
    }
}

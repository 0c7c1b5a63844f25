import QtQuick
import Lumora

// The root of everything the user sees. The router decides the page; the theme singleton
// colours it and blends every change over 200 ms.
Item {
    id: app
    objectName: "lumoraApp"
    readonly property string title: "Lumora"

    Rectangle {
        anchors.fill: parent
        color: Theme.current.pageBackground
    }

    RouterView {
        objectName: "routerView"
        anchors.fill: parent
    }
}

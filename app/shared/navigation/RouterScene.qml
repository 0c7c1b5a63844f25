import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// One router's pages: the tab shell underneath, top-level pages over the whole window. The
// shell is made the first time it shows, and loaded by address: a signed-out start does not even
// compile it.
Item {
    id: scene

    property Router router
    readonly property bool shellVisible: scene.router?.shellVisible ?? false
    property bool shellWanted: shellVisible

    onShellVisibleChanged: if (shellVisible) shellWanted = true

    Loader {
        id: shell
        objectName: "appShellLoader"
        anchors.fill: parent
        active: scene.shellWanted
        visible: scene.shellVisible
        enabled: visible
        // A loader is a focus scope: the page shown inside gets the keys only through it.
        focus: visible
        source: active ? "qrc:/Lumora/Navigation/AppShell.qml" : ""
    }
    Binding {
        target: shell.item
        property: "router"
        value: scene.router
    }

    PageStack {
        objectName: "topLevelStack"
        anchors.fill: parent
        stack: scene.router?.topLevel ?? null
        visible: (stack?.count ?? 0) > 0
        focus: visible
    }
}

import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// One router's pages: the tab shell underneath, top-level pages over the whole window.
Item {
    id: scene

    property Router router

    AppShell {
        anchors.fill: parent
        router: scene.router
        visible: scene.router?.shellVisible ?? false
        enabled: visible
    }

    PageStack {
        objectName: "topLevelStack"
        anchors.fill: parent
        stack: scene.router?.topLevel ?? null
        visible: (stack?.count ?? 0) > 0
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The five tabs: every branch keeps its page stack alive, the visible one sits above the
// navigation bar. What a tap does (switch, or reset the tab already shown) is the router's call.
Rectangle {
    id: shell

    property Router router

    objectName: "appShell"
    color: Theme.surfaces.pageBackground


    Item {
        id: body
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.top

        Repeater {
            model: 5

            delegate: PageStack {
                required property int index

                objectName: "branchStack" + index
                anchors.fill: parent
                stack: shell.router ? shell.router.branch(index) : null
                visible: index === (shell.router?.currentBranch ?? -1)
                focus: visible
            }
        }
    }

    NavigationBar {
        id: bar
        objectName: "navigationBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64
        currentIndex: shell.router?.currentBranch ?? 0
        destinations: [
            { text: qsTr("Accueil"), icon: "home", selectedIcon: "home-fill", objectName: "navHome" },
            { text: qsTr("Collection"), icon: "grid_view", selectedIcon: "grid_view-fill",
              objectName: "navCollection" },
            { text: qsTr("Recherche"), icon: "search", selectedIcon: "search", objectName: "navSearch" },
            { text: qsTr("Wishlist"), icon: "bookmark", selectedIcon: "bookmark-fill",
              objectName: "navWishlist" },
            { text: qsTr("Decks"), icon: "style", selectedIcon: "style-fill", objectName: "navDecks" }
        ]
        onActivated: (index) => shell.router?.selectTab(index)
    }
}

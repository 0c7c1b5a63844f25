import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The root of everything the user sees, coloured by the theme singleton, which blends every
// change over 200 ms. The pages of the current signed-in status are drawn by the router view,
// the app's transient messages by the one message bar.
Item {
    id: app
    objectName: "lumoraApp"
    readonly property string title: "Lumora"

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaces.pageBackground
    }

    // A card list or deck file dropped anywhere opens its import preview (a page with a drop
    // area of its own, drawn above this one, takes it first).
    DropArea {
        id: fileDrop
        objectName: "windowFileDrop"
        anchors.fill: parent
        enabled: Navigator.router !== null && Navigator.router.signedIn
        keys: ["text/uri-list"]
        onEntered: drag => drag.accepted = drag.urls.length === 1 && FileOpener.accepts(drag.urls[0])
        onDropped: drop => FileOpener.open(drop.urls[0])
    }

    RouterView {
        anchors.fill: parent
        focus: true
    }

    Rectangle {
        anchors.fill: parent
        visible: fileDrop.containsDrag
        color: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.12)
        border.width: 2
        border.color: Theme.scheme.primary
        Text {
            anchors.centerIn: parent
            text: qsTr("Déposer pour voir l'aperçu de l'import")
            color: Theme.scheme.primary
            font.pixelSize: Theme.typography.titleMedium.pixelSize
        }
    }

    // The window says where the user is ("Lumora — Collection").
    Binding {
        target: app.Window.window
        property: "title"
        value: Navigator.router ? Navigator.router.windowTitle : app.title
        when: app.Window.window !== null
    }

    // The app's commands and their keys, for a signed-in user: loaded by address when someone
    // signs in, so that start-up does not even compile them.
    Loader {
        active: Navigator.router !== null && Navigator.router.signedIn
        source: "qrc:/Lumora/AppCommands.qml"
    }

    // The price alerts' watcher, for a signed-in user, loaded by address as the commands are.
    Loader {
        active: Navigator.router !== null && Navigator.router.signedIn
        source: "qrc:/Lumora/Wishlist/PriceAlerts.qml"
    }

    // The desktop's "back": the page under the current one, as the top bar's arrow does.
    Shortcut {
        sequences: ["Alt+Left", "Back"]
        onActivated: Navigator.pop()
    }

    // The one message bar: every screen, sheet and dialog queues its messages there. It is made
    // when the first message comes, not at start-up.
    function showMessages() {
        if (Messages.showing)
            messageBar.active = true
    }

    // A message may already be waiting when the root comes up.
    Component.onCompleted: showMessages()

    Connections {
        target: Messages
        function onCurrentChanged() { app.showMessages() }
    }

    // Above the popup layer (which Qt Quick stacks at z 1000001 in the window's content): a
    // message sent from a sheet or a dialog shows over it.
    Loader {
        id: messageBar
        objectName: "messageBarLoader"
        parent: app.Window.contentItem ?? app
        z: 1000002
        anchors.fill: parent
        active: false
        sourceComponent: MessageBar {
            objectName: "messageBar"
            // Above the navigation bar when the tab shell shows.
            anchors.bottomMargin: Navigator.router && Navigator.router.shellVisible ? 64 : 0
        }
    }
}

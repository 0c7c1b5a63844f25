import QtQuick
import Lumora.Core

// The top app bar: start-aligned title, an optional back button and trailing actions. Flat at
// rest; `scrolled` (content under it) raises it with a shadow, as Material 3 does on scroll.
Item {
    id: root

    property string title
    property bool showBack: false
    // A full-screen dialog closes with a cross rather than going back.
    property string backIcon: "arrow_back"
    property string backToolTip: qsTr("Retour")
    property bool scrolled: false
    property alias actions: actionRow.data
    // A page that stays dark whatever the theme (the camera page) sets its own colours.
    property color background: Theme.surfaces.topBarBackground
    property color foreground: Theme.surfaces.topBarForeground

    signal backClicked()

    implicitWidth: 400
    implicitHeight: 64
    z: 1
    Accessible.role: Accessible.ToolBar
    Accessible.name: title

    Shadow {
        anchors.fill: parent
        level: 2
        opacity: root.scrolled ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    Rectangle {
        anchors.fill: parent
        color: root.background
    }

    IconButton {
        id: back
        objectName: root.objectName !== "" ? root.objectName + "Back" : "topBarBack"
        visible: root.showBack
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        iconName: root.backIcon
        toolTip: root.backToolTip
        iconColor: root.foreground
        onClicked: root.backClicked()
    }

    Text {
        id: titleText
        anchors.left: root.showBack ? back.right : parent.left
        anchors.leftMargin: root.showBack ? 4 : 16
        anchors.right: actionRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        // Titles may carry a name the user or a file gave (a card, a file): never markup.
        textFormat: Text.PlainText
        text: root.title
        elide: Text.ElideRight
        color: root.foreground
        font.pixelSize: Theme.typography.titleLarge.pixelSize
        font.weight: Theme.typography.titleLarge.weight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}

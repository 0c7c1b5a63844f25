import QtQuick
import Lumora.Core
import Lumora.Kit

// A section's heading, with a "Voir tout" button when the section leads somewhere.
Item {
    id: title

    property string text
    property bool hasAction: false

    signal action()

    implicitHeight: 48

    Text {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: title.text
        color: Theme.scheme.onSurface
        font.pixelSize: Theme.typography.titleMedium.pixelSize
        font.weight: Font.Bold
    }
    TextButton {
        objectName: "seeAll"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: title.hasAction
        text: qsTr("Voir tout")
        onClicked: title.action()
    }
}

import QtQuick
import Lumora.Core

// A failure shown inside a form: rounded, on the error-container colour, in small type. An
// optional action (a text button) sits under the text.
Rectangle {
    id: root

    property string text
    // The label of the action; no action when empty.
    property string actionText
    property string actionObjectName

    signal actionClicked()

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Theme.scheme.errorContainer

    Column {
        id: content
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 4

        Text {
            objectName: root.objectName + "Text"
            width: parent.width
            text: root.text
            wrapMode: Text.Wrap
            color: Theme.scheme.onErrorContainer
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }

        TextButton {
            objectName: root.actionObjectName
            visible: root.actionText !== ""
            text: root.actionText
            onClicked: root.actionClicked()
        }
    }
}

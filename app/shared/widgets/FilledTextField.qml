import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A Material 3 filled text field: the label sits inside the empty field and floats above the
// text once the field has content or focus; a validator message replaces nothing but appears
// under the field. No border line until focused, then a thin primary one. Giving the field focus
// (`focus: true` on a page) puts the caret in its text.
FocusScope {
    id: root

    property string label
    property string placeholderText
    property string leadingIcon
    property string errorText
    property bool dense: false
    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias readOnly: input.readOnly
    property alias validator: input.validator
    property alias maximumLength: input.maximumLength
    // Items shown at the end of the field, typically one IconButton (an eye, a clear action).
    property alias trailing: trailingSlot.data

    readonly property bool floated: input.activeFocus || input.text.length > 0 || label === ""
    readonly property bool hasError: errorText !== ""

    // Enter or Return in the field: screens submit their form on it.
    signal accepted()
    // The user changed the text (typing, pasting, deleting); not sent for changes made by code.
    signal edited(string text)

    function forceActiveFocus() { input.forceActiveFocus() }
    function selectAll() { input.selectAll() }

    implicitWidth: 280
    implicitHeight: box.height + (hasError ? message.implicitHeight + 4 : 0)
    activeFocusOnTab: false
    Accessible.role: Accessible.EditableText
    Accessible.name: label !== "" ? label : placeholderText

    Rectangle {
        id: box
        width: parent.width
        height: root.dense ? 44 : 56
        radius: Theme.textFieldRadius
        color: Theme.surfaces.textFieldFill
        border.width: input.activeFocus ? Theme.textFieldFocusedBorderWidth
                                        : Theme.textFieldBorderWidth
        border.color: root.hasError ? Theme.scheme.error
                                    : Theme.surfaces.textFieldFocusedBorderColor

        AppIcon {
            id: leading
            visible: root.leadingIcon !== ""
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: root.leadingIcon
            size: root.dense ? 20 : 24
            color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
        }

        Text {
            id: floatingLabel
            visible: root.label !== ""
            x: input.x
            text: root.label
            y: root.floated && !root.dense ? 8 : (box.height - height) / 2
            opacity: root.dense && root.floated ? 0 : 1
            color: root.hasError ? Theme.scheme.error
                 : input.activeFocus ? Theme.scheme.primary
                 : Theme.scheme.onSurfaceVariant
            // The label shrinks by its size, not by a scale: the text is drawn as the desktop
            // draws it, at the pixel size it is shown at.
            font.pixelSize: root.floated ? Math.round(Theme.typography.bodyLarge.pixelSize * 0.75)
                                         : Theme.typography.bodyLarge.pixelSize
            Behavior on font.pixelSize { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }

        T.TextField {
            id: input
            objectName: root.objectName !== "" ? root.objectName + "Input" : ""
            focus: true
            anchors.left: leading.visible ? leading.right : parent.left
            anchors.leftMargin: leading.visible ? 12 : 16
            anchors.right: trailingSlot.left
            anchors.rightMargin: trailingSlot.width > 0 ? 4 : 16
            y: root.label !== "" && !root.dense ? 24 : (box.height - height) / 2
            // The template has no implicit size of its own; the text line gives it.
            height: Math.max(contentHeight, font.pixelSize + 8)
            padding: 0
            activeFocusOnTab: true
            color: Theme.scheme.onSurface
            passwordCharacter: "\u2022"
            selectionColor: Theme.scheme.primaryContainer
            selectedTextColor: Theme.scheme.onPrimaryContainer
            font.pixelSize: Theme.typography.bodyLarge.pixelSize
            verticalAlignment: TextInput.AlignVCenter
            Accessible.name: root.Accessible.name
            background: null
            onAccepted: root.accepted()
            onTextEdited: root.edited(text)
        }

        // The template draws no placeholder: a hint shows while the field is empty and the
        // label (if any) has floated away.
        Text {
            anchors.fill: input
            visible: input.text.length === 0 && input.preeditText.length === 0 && root.floated
            text: root.placeholderText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Theme.scheme.onSurfaceVariant
            font: input.font
        }

        Row {
            id: trailingSlot
            anchors.right: parent.right
            anchors.rightMargin: children.length > 0 ? 4 : 0
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Text {
        id: message
        objectName: root.objectName !== "" ? root.objectName + "Error" : ""
        visible: root.hasError
        anchors.top: box.bottom
        anchors.topMargin: 4
        x: 16
        width: parent.width - 32
        text: root.errorText
        wrapMode: Text.Wrap
        color: Theme.scheme.error
        font.pixelSize: Theme.typography.bodySmall.pixelSize
    }
}

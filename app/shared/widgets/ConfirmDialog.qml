import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core

// A yes/no question. Every way of closing it answers exactly once: the yes button answers yes,
// the no button, Escape and a tap outside all answer no.
T.Popup {
    id: dialog

    property string title
    property string text
    property string yesText: qsTr("Oui")
    property string noText: qsTr("Non")
    // A destructive action (sign-out) colours the yes button; by default it is the primary.
    property color yesColor: Theme.scheme.primary
    property color yesTextColor: Theme.scheme.onPrimary

    property bool _answer: false

    signal answered(bool yes)

    function answer(yes) {
        _answer = yes
        close()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(560, Math.max(280, parent.width - 48)) : 320
    // The template has no implicit size; the content and padding give it.
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    // The keyboard goes back where it was when this opened (a page's list, a sheet's row).
    property Item _focusBefore: null

    onAboutToShow: {
        _answer = false
        _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
    }
    onClosed: {
        if (_focusBefore)
            _focusBefore.forceActiveFocus()
        answered(_answer)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 100 }
    }

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }

    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    contentItem: ColumnLayout {
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        // Enter answers yes, unless a button has the focus (it then answers for itself).
        focus: true
        Keys.onReturnPressed: dialog.answer(true)
        Keys.onEnterPressed: dialog.answer(true)

        Text {
            objectName: "confirmDialogTitle"
            Layout.fillWidth: true
            visible: dialog.title !== ""
            text: dialog.title
            wrapMode: Text.Wrap
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        Text {
            objectName: "confirmDialogText"
            Layout.fillWidth: true
            text: dialog.text
            wrapMode: Text.Wrap
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
            lineHeight: Theme.typography.bodyMedium.lineHeight
            lineHeightMode: Text.FixedHeight
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 8

            TextButton {
                objectName: "confirmDialogNo"
                text: dialog.noText
                onClicked: dialog.answer(false)
            }
            FilledButton {
                objectName: "confirmDialogYes"
                fillsWidth: false
                text: dialog.yesText
                containerColor: dialog.yesColor
                contentColor: dialog.yesTextColor
                onClicked: dialog.answer(true)
            }
        }
    }
}

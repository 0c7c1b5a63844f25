import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core

// A dialog asking for one line of text: a title, one field (focused, its text selected), a cancel
// and a confirm button. It answers once when it closes: the field's text when confirmed, null
// when cancelled, on Escape or a tap outside. With `closesOnSubmit` false a confirmation only
// emits `submitted`, and the owner closes the dialog with `accept()` once the text suits it.
T.Popup {
    id: dialog

    property string title
    property string label
    property string text
    property string confirmText: qsTr("Enregistrer")
    property string cancelText: qsTr("Annuler")
    // Enter or Return in the field confirms like the button.
    property bool enterConfirms: true
    // Only the digits 0 to 9 can be typed.
    property bool digitsOnly: false
    property bool closesOnSubmit: true

    property var _answer: null

    signal submitted(string text)
    signal finished(var answer)

    function submit() {
        submitted(field.text)
        if (closesOnSubmit)
            accept()
    }
    function accept() {
        _answer = field.text
        close()
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(420, Math.max(280, parent.width - 48)) : 320
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    // The keyboard goes back where it was when this opened (a page's list, a sheet's row).
    property Item _focusBefore: null

    onAboutToShow: {
        _answer = null
        _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
        field.text = dialog.text
    }
    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }
    onClosed: {
        if (_focusBefore)
            _focusBefore.forceActiveFocus()
        finished(_answer)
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

    // The field is reached by id from the dialog's functions, so the content is made at once.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title

        Text {
            objectName: "textInputDialogTitle"
            Layout.fillWidth: true
            text: dialog.title
            wrapMode: Text.Wrap
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        FilledTextField {
            id: field
            objectName: "textInputDialogField"
            Layout.fillWidth: true
            label: dialog.label
            focus: true
            inputMethodHints: dialog.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNone
            validator: dialog.digitsOnly ? digits : null
            onAccepted: if (dialog.enterConfirms) dialog.submit()

            RegularExpressionValidator {
                id: digits
                regularExpression: /[0-9]*/
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 8

            TextButton {
                objectName: "textInputDialogCancel"
                text: dialog.cancelText
                onClicked: dialog.close()
            }
            FilledButton {
                objectName: "textInputDialogConfirm"
                fillsWidth: false
                text: dialog.confirmText
                onClicked: dialog.submit()
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// "Nouveau deck": a name and a format. Confirming emits `submitted`; the owner closes the dialog
// with `close()` once the deck is made. Enter in the name field confirms.
T.Popup {
    id: dialog

    // [{key, label}] each, the first chosen unless `format` says otherwise.
    property var formats: []
    property string format: formats.length > 0 ? formats[0].key : ""
    // The request is under way: confirming again does nothing.
    property bool busy: false

    signal submitted(string name, string format)

    function submit() { submitted(nameField.text, dialog.format) }

    objectName: "newDeckDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(480, Math.max(280, parent.width - 48)) : 360
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    property Item _focusBefore: null
    onAboutToShow: _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
    onOpened: nameField.forceActiveFocus()
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    // The field is reached by id from the dialog's functions, so the content is made at once.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Nouveau deck")

        Text {
            text: qsTr("Nouveau deck")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        FilledTextField {
            id: nameField
            objectName: "newDeckName"
            Layout.fillWidth: true
            label: qsTr("Nom")
            maximumLength: 100
            onAccepted: dialog.submit()
        }
        Text {
            text: qsTr("Format")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelLarge.pixelSize
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: dialog.formats
                ChoiceChip {
                    required property var modelData
                    objectName: "newDeckFormat_" + modelData.key
                    text: modelData.label
                    selected: dialog.format === modelData.key
                    onClicked: dialog.format = modelData.key
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 8
            TextButton {
                objectName: "newDeckCancel"
                text: qsTr("Annuler")
                onClicked: dialog.close()
            }
            FilledButton {
                objectName: "newDeckConfirm"
                fillsWidth: false
                text: qsTr("Créer")
                enabled: !dialog.busy
                onClicked: dialog.submit()
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// "Importer un deck": a pasted list or a deck file (`fileAsked`: the page opens the file
// dialog), and the deck's format. Ctrl+Enter in the text imports it. The owner closes the dialog
// once the deck is made; a failure leaves it open, the text kept.
T.Popup {
    id: dialog

    property var formats: []
    property string format: formats.length > 0 ? formats[0].key : ""
    property bool busy: false

    signal textSubmitted(string text, string format)
    signal fileAsked(string format)

    objectName: "deckImportDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(640, Math.max(300, parent.width - 48)) : 420
    height: parent ? Math.min(implicitHeight, parent.height - 48) : implicitHeight
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    property Item _focusBefore: null
    onAboutToShow: _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
    onOpened: listField.forceActiveFocus()
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    // The text box is reached by id from the buttons, so the content is made at once.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Importer un deck")

        Text {
            text: qsTr("Importer un deck")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: qsTr("Colle une liste (« 4 Forêt », « 1 Sol Ring (C21) 263 », sections Deck, Sideboard, Commander) ou choisis un fichier .txt, .dck, .dek ou .cod. Le nom vient du fichier ; les cartes inconnues sont listées et le reste est importé.")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: dialog.formats
                ChoiceChip {
                    required property var modelData
                    objectName: "deckImportFormat_" + modelData.key
                    text: modelData.label
                    selected: dialog.format === modelData.key
                    onClicked: dialog.format = modelData.key
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 96
            Layout.preferredHeight: 8 * 16 + 24
            radius: 8
            color: "transparent"
            border.width: listField.activeFocus ? 2 : 1
            border.color: listField.activeFocus ? Theme.scheme.primary : Theme.scheme.outline
            ScrollView {
                anchors.fill: parent
                anchors.margins: 2
                TextArea {
                    id: listField
                    objectName: "deckImportText"
                    wrapMode: TextEdit.NoWrap
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: Theme.scheme.onSurface
                    placeholderText: "Deck\n4 Lightning Bolt\n20 Mountain\n\nSideboard\n2 Pyroblast"
                    placeholderTextColor: Theme.scheme.onSurfaceVariant
                    selectByMouse: true
                    Keys.onPressed: event => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                                && (event.modifiers & Qt.ControlModifier) && !dialog.busy) {
                            dialog.textSubmitted(listField.text, dialog.format)
                            event.accepted = true
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            OutlinedButton {
                objectName: "deckImportFile"
                text: qsTr("Choisir un fichier…")
                enabled: !dialog.busy
                onClicked: dialog.fileAsked(dialog.format)
            }
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "deckImportCancel"
                text: qsTr("Annuler")
                onClicked: dialog.close()
            }
            FilledButton {
                objectName: "deckImportConfirm"
                fillsWidth: false
                text: qsTr("Importer")
                enabled: !dialog.busy && listField.text.trim() !== ""
                onClicked: dialog.textSubmitted(listField.text, dialog.format)
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// A deck as a list for another tool: its format to choose (`formatAsked`: the page fetches the
// list and sets `text` and `format`), the list in a box that scrolls, and "Fermer", "Copier" and
// "Enregistrer…" (`copyAsked`, `saveAsked`; the page does the work). Enter copies.
T.Popup {
    id: dialog

    // Identifiers stay below 2^53, so a QML number holds them exactly.
    property real deckId
    property string deckName
    property string text
    // text, arena, mtgo or csv.
    property string format: "text"
    readonly property var formats: ["text", "arena", "mtgo", "csv"]

    signal formatAsked(string format)
    signal copyAsked(string text)
    signal saveAsked(string text, string format)

    objectName: "deckExportDialog"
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
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    // The list's box is sized from its text by id, so the content is made at once.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Exporter « %1 »").arg(dialog.deckName)
        focus: true
        Keys.onReturnPressed: dialog.copyAsked(dialog.text)
        Keys.onEnterPressed: dialog.copyAsked(dialog.text)

        Text {
            Layout.fillWidth: true
            elide: Text.ElideRight
            text: qsTr("Exporter « %1 »").arg(dialog.deckName)
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        SegmentedButton {
            objectName: "deckExportFormat"
            Layout.fillWidth: true
            Accessible.name: qsTr("Format d'export")
            segments: [
                { text: qsTr("Texte"), objectName: "deckExportText" },
                { text: "Arena", objectName: "deckExportArena" },
                { text: "MTGO", objectName: "deckExportMtgo" },
                { text: "CSV", objectName: "deckExportCsv" }
            ]
            currentIndex: dialog.formats.indexOf(dialog.format)
            onActivated: index => dialog.formatAsked(dialog.formats[index])
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 96
            Layout.preferredHeight: Math.min(preview.contentHeight + 24, 12 * 16 + 24)
            radius: 8
            color: Theme.scheme.surfaceContainerLow
            ScrollView {
                anchors.fill: parent
                anchors.margins: 8
                TextArea {
                    id: preview
                    objectName: "deckExportPreview"
                    readOnly: true
                    wrapMode: TextEdit.NoWrap
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: Theme.scheme.onSurface
                    selectByMouse: true
                    text: dialog.text
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            TextButton {
                objectName: "deckExportClose"
                text: qsTr("Fermer")
                onClicked: dialog.close()
            }
            TonalButton {
                objectName: "deckExportCopy"
                text: qsTr("Copier")
                onClicked: dialog.copyAsked(dialog.text)
            }
            FilledButton {
                objectName: "deckExportSave"
                fillsWidth: false
                text: qsTr("Enregistrer…")
                onClicked: dialog.saveAsked(dialog.text, dialog.format)
            }
        }
    }
}

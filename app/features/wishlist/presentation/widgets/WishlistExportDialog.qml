import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// The want list as plain text in a box that scrolls, with "Fermer" and "Copier"; copying closes
// the dialog and leaves the clipboard to the page (`copyAsked`).
T.Popup {
    id: dialog

    property string text

    property Item _focusBefore: null

    signal copyAsked(string text)

    objectName: "wishlistExportDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(560, Math.max(300, parent.width - 48)) : 400
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    onAboutToShow: _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
    onOpened: copyButton.forceActiveFocus()
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }

    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    // The text box is sized from its text by id, so the content is made at once.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Export Cardmarket")
        // Enter copies, as the filled button does.
        focus: true
        Keys.onReturnPressed: copyButton.clicked()
        Keys.onEnterPressed: copyButton.clicked()

        Text {
            text: qsTr("Export Cardmarket")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(200, exportText.implicitHeight + 24)
            radius: 12
            color: Theme.scheme.surfaceContainerHighest
            ScrollView {
                anchors.fill: parent
                anchors.margins: 12
                clip: true
                TextEdit {
                    id: exportText
                    objectName: "wishlistExportText"
                    text: dialog.text
                    readOnly: true
                    selectByMouse: true
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: Theme.scheme.onSurface
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            TextButton {
                objectName: "wishlistExportClose"
                text: qsTr("Fermer")
                onClicked: dialog.close()
            }
            FilledButton {
                id: copyButton
                objectName: "wishlistExportCopy"
                fillsWidth: false
                text: qsTr("Copier")
                iconName: "content_copy"
                onClicked: {
                    dialog.copyAsked(dialog.text)
                    dialog.close()
                }
            }
        }
    }
}

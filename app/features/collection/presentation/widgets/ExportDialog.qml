import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// The exported CSV in a box that scrolls, with "Fermer", "Enregistrer" and "Copier". Saving and
// copying close the dialog and leave the work to the page (`saveAsked`, `copyAsked`).
T.Popup {
    id: dialog

    property string csv

    property Item _focusBefore: null

    signal saveAsked(string csv)
    signal copyAsked(string csv)

    objectName: "exportDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(640, Math.max(300, parent.width - 48)) : 400
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    onAboutToShow: _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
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
        Accessible.name: qsTr("Export CSV")
        // Enter copies, as the filled button does.
        focus: true
        Keys.onReturnPressed: copy.clicked()
        Keys.onEnterPressed: copy.clicked()

        Text {
            text: qsTr("Export CSV")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(300, csvText.implicitHeight + 24)
            radius: 12
            color: Theme.scheme.surfaceContainerHighest
            ScrollView {
                anchors.fill: parent
                anchors.margins: 12
                clip: true
                TextEdit {
                    id: csvText
                    objectName: "exportCsvText"
                    text: dialog.csv
                    readOnly: true
                    selectByMouse: true
                    font.family: "monospace"
                    font.pixelSize: 11
                    color: Theme.scheme.onSurface
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            TextButton {
                objectName: "exportClose"
                text: qsTr("Fermer")
                onClicked: dialog.close()
            }
            OutlinedButton {
                objectName: "exportSave"
                text: qsTr("Enregistrer")
                iconName: "save"
                onClicked: {
                    dialog.close()
                    dialog.saveAsked(dialog.csv)
                }
            }
            FilledButton {
                id: copy
                objectName: "exportCopy"
                fillsWidth: false
                text: qsTr("Copier")
                iconName: "content_copy"
                onClicked: {
                    dialog.copyAsked(dialog.csv)
                    dialog.close()
                }
            }
        }
    }
}

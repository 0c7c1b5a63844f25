import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// The export in a box that scrolls, its format to choose above it (`formatAsked`: the page
// fetches it and sets `csv` and `format`), with "Fermer", "Enregistrer" and "Copier". Saving and
// copying close the dialog and leave the work to the page (`saveAsked`, `copyAsked`).
T.Popup {
    id: dialog

    property string csv
    // full (read back by Lumora as it is), generic (for other trackers) or text (a deck list).
    property string format: "full"
    property bool busy: false
    readonly property var formats: ["full", "generic", "text"]

    signal formatAsked(string format)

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
        Accessible.name: qsTr("Exporter la collection")
        // Enter copies, as the filled button does.
        focus: true
        Keys.onReturnPressed: copy.clicked()
        Keys.onEnterPressed: copy.clicked()

        Text {
            text: qsTr("Exporter la collection")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        SegmentedButton {
            objectName: "exportFormat"
            Layout.fillWidth: true
            Accessible.name: qsTr("Format d'export")
            enabled: !dialog.busy
            segments: [
                { text: qsTr("Lumora"), objectName: "exportFormatFull" },
                { text: qsTr("Autres outils"), objectName: "exportFormatGeneric" },
                { text: qsTr("Liste de deck"), objectName: "exportFormatText" }
            ]
            currentIndex: dialog.formats.indexOf(dialog.format)
            onActivated: index => dialog.formatAsked(dialog.formats[index])
        }
        Text {
            objectName: "exportFormatNote"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
            text: dialog.format === "generic"
                  ? qsTr("Les colonnes que lisent les autres outils de collection : une ligne par lot.")
                  : dialog.format === "text"
                    ? qsTr("Une liste de deck, « 4 Nom (SET) 123 » : une ligne par impression.")
                    : qsTr("Tout ce que Lumora relit à l'identique : lots, états, langues, prix d'achat et sous-collections.")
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

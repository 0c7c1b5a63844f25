pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs

import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// Export the whole collection (shown in the format chosen, then copied or saved), and import card
// lists from other trackers and deck tools: a file (picked, or dropped on the page) or pasted
// text opens its preview, where the user confirms what is imported. The page shows the last
// import's skipped lines and the record of imports, each of which can be undone.
Rectangle {
    id: page

    // What to do once shown: "pickFile" opens the file dialog, "export" exports (Ctrl+O and
    // Ctrl+E from another page).
    property string startWith: ""
    // The export dialog while it is open: a format chosen in it brings its text there.
    property ExportDialog openExport: null

    function pickFile() {
        if (!viewModel.importing)
            openDialog.open()
    }

    objectName: "importExportScreen"
    color: Theme.surfaces.pageBackground
    focus: true
    Component.onCompleted: {
        forceActiveFocus()
        if (startWith === "pickFile")
            pickFile()
        else if (startWith === "export")
            viewModel.exportCollection()
    }
    onVisibleChanged: if (visible) forceActiveFocus()

    Shortcut {
        sequence: "Ctrl+O"
        enabled: page.visible
        onActivated: page.pickFile()
    }
    Shortcut {
        sequence: "Ctrl+E"
        enabled: page.visible && !viewModel.exporting
        onActivated: viewModel.exportCollection()
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace && !pasteField.activeFocus) {
            Navigator.pop()
            event.accepted = true
        }
    }

    ImportExportViewModel {
        id: viewModel
        objectName: "importExportViewModel"
        onFieldTextRequested: text => pasteField.text = text
        onImportSucceeded: pasteField.text = ""
        onPreviewOpened: Navigator.pushPage(viewModel.previewPage)
        onCsvReady: (csv, format) => {
            if (page.openExport) {
                page.openExport.csv = csv
                page.openExport.format = format
                return
            }
            const dialog = exportDialog.createObject(page, { csv: csv, format: format }) as ExportDialog
            page.openExport = dialog
            dialog.closed.connect(() => {
                // The page may be gone already (left while the dialog was open): the dialog,
                // its child, went with it.
                if (!page)
                    return
                page.openExport = null
                dialog.destroy()
            })
            dialog.open()
        }
    }

    FileDialog {
        id: openDialog
        objectName: "importFileDialog"
        title: qsTr("Choisir un fichier à importer")
        fileMode: FileDialog.OpenFile
        nameFilters: [viewModel.fileFilter()]
        acceptLabel: qsTr("Ouvrir")
        rejectLabel: qsTr("Annuler")
        onAccepted: viewModel.previewFile(selectedFile)
    }
    FileDialog {
        id: saveDialog
        objectName: "exportFileDialog"
        property string csv
        property string format: "full"
        title: qsTr("Enregistrer la collection")
        fileMode: FileDialog.SaveFile
        defaultSuffix: format === "text" ? "txt" : "csv"
        nameFilters: format === "text" ? [qsTr("Texte (*.txt)")] : ["CSV (*.csv)"]
        acceptLabel: qsTr("Enregistrer")
        rejectLabel: qsTr("Annuler")
        onAccepted: viewModel.saveToFile(selectedFile, csv)
    }

    Component {
        id: exportDialog
        ExportDialog {
            id: shownExport
            busy: viewModel.exporting
            onFormatAsked: format => viewModel.exportCollection(format)
            onSaveAsked: csv => {
                saveDialog.csv = csv
                saveDialog.format = shownExport.format
                saveDialog.selectedFile = viewModel.proposedExportFile(shownExport.format)
                saveDialog.open()
            }
            onCopyAsked: csv => viewModel.copyToClipboard(csv)
        }
    }

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Import / Export")
        showBack: true
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
    }

    DropArea {
        id: drop
        objectName: "importDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => drag.accepted = !viewModel.importing && drag.urls.length === 1
                                           && ImportExportViewModel.acceptsFile(drag.urls[0])
        onDropped: drop => viewModel.previewFile(drop.urls[0])
    }

    Flickable {
        id: scroller
        objectName: "importExportScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            width: Math.min(scroller.width, 640) - 32
            x: Math.round((scroller.width - width) / 2)
            y: 16
            spacing: 12

            Text {
                text: qsTr("Exporter")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Toute ta collection : relue à l'identique par Lumora, pour les autres outils, ou en liste de deck.")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            FilledButton {
                objectName: "exportButton"
                text: qsTr("Exporter")
                iconName: "share"
                busy: viewModel.exporting
                enabled: !viewModel.exporting
                onClicked: viewModel.exportCollection()
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.scheme.outlineVariant
            }
            Text {
                text: qsTr("Importer")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Un fichier CSV exporté depuis un autre tracker, un deck (.txt, .dek, .cod, .dck), ou simplement une carte par ligne. Un aperçu montre ce que chaque ligne ajoute avant que rien ne change.")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            TonalButton {
                objectName: "importResumePreview"
                visible: viewModel.hasPreview && !viewModel.importing
                text: qsTr("Reprendre l'aperçu en cours")
                iconName: "visibility"
                onClicked: Navigator.pushPage(viewModel.previewPage)
            }
            OutlinedButton {
                objectName: "importPickFile"
                text: qsTr("Choisir un fichier…")
                iconName: "attach_file"
                enabled: !viewModel.importing
                onClicked: page.pickFile()
            }
            Row {
                width: parent.width
                spacing: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: (parent.width - orText.width - 16) / 2
                    height: 1
                    color: Theme.scheme.outlineVariant
                }
                Text {
                    id: orText
                    text: qsTr("ou coller le texte")
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: (parent.width - orText.width - 16) / 2
                    height: 1
                    color: Theme.scheme.outlineVariant
                }
            }
            Rectangle {
                width: parent.width
                // Six to ten lines of text.
                height: Math.min(Math.max(pasteField.contentHeight, 6 * 16), 10 * 16) + 24
                radius: 8
                color: "transparent"
                border.width: pasteField.activeFocus ? 2 : 1
                border.color: pasteField.activeFocus ? Theme.scheme.primary : Theme.scheme.outline

                ScrollView {
                    anchors.fill: parent
                    anchors.margins: 2
                    TextArea {
                        id: pasteField
                        objectName: "importPasteField"
                        wrapMode: TextEdit.NoWrap
                        font.family: "monospace"
                        font.pixelSize: 12
                        color: Theme.scheme.onSurface
                        placeholderText: "4 Lightning Bolt (M10) 146\n2x Ragavan, Nimble Pilferer\n..."
                        placeholderTextColor: Theme.scheme.onSurfaceVariant
                        selectByMouse: true
                        // What was sent stays as it is until the answer says what to do with it.
                        readOnly: viewModel.importing
                        background: null
                    }
                }
            }
            FilledButton {
                objectName: "importButton"
                text: qsTr("Voir l'aperçu")
                iconName: "visibility"
                busy: viewModel.importing
                enabled: !viewModel.importing
                onClicked: viewModel.previewText(pasteField.text)
            }
            Text {
                objectName: "importSkippedHeading"
                visible: viewModel.skipped.length > 0
                text: viewModel.skippedHeading
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.labelLarge.pixelSize
                font.weight: Font.DemiBold
            }
            Column {
                objectName: "importSkippedLines"
                width: parent.width
                spacing: 6
                Repeater {
                    model: viewModel.skipped
                    delegate: Text {
                        required property var modelData
                        width: body.width
                        wrapMode: Text.Wrap
                        // A file's line as it was written, never read as markup.
                        textFormat: Text.PlainText
                        text: modelData.text
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodySmall.pixelSize
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.scheme.outlineVariant
            }
            Text {
                text: qsTr("Historique des imports")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.Bold
            }
            Text {
                objectName: "importHistoryEmpty"
                visible: !viewModel.historyLoading && viewModel.historyError === ""
                         && viewModel.history.length === 0
                text: qsTr("Aucun import pour l'instant.")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            Text {
                visible: viewModel.historyError !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Historique indisponible : %1").arg(viewModel.historyError)
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            Column {
                objectName: "importHistory"
                width: parent.width
                spacing: 4
                Repeater {
                    model: viewModel.history
                    delegate: Item {
                        id: record
                        required property var modelData
                        required property int index
                        width: body.width
                        height: 48
                        AppIcon {
                            id: recordIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: "history"
                            size: 20
                            color: Theme.scheme.onSurfaceVariant
                        }
                        Column {
                            anchors.left: recordIcon.right
                            anchors.leftMargin: 12
                            anchors.right: undoButton.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                width: parent.width
                                elide: Text.ElideMiddle
                                textFormat: Text.PlainText
                                text: record.modelData.text
                                color: record.modelData.undone ? Theme.scheme.onSurfaceVariant
                                                               : Theme.scheme.onSurface
                                font.pixelSize: Theme.typography.bodyMedium.pixelSize
                                font.strikeout: record.modelData.undone
                            }
                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                text: record.modelData.detail
                                color: Theme.scheme.onSurfaceVariant
                                font.pixelSize: Theme.typography.bodySmall.pixelSize
                            }
                        }
                        TextButton {
                            id: undoButton
                            objectName: "importUndo" + record.index
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !record.modelData.undone
                            text: qsTr("Annuler l'import")
                            iconName: "undo"
                            onClicked: {
                                undoDialog.importId = record.modelData.id
                                undoDialog.importName = record.modelData.text
                                undoDialog.open()
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmDialog {
        id: undoDialog
        objectName: "importUndoDialog"
        property var importId
        property string importName
        title: qsTr("Annuler cet import ?")
        text: qsTr("Chaque carte que « %1 » a ajoutée, déplacée ou retirée revient à ce qu'elle était avant.").arg(importName)
        noText: qsTr("Garder")
        yesText: qsTr("Annuler l'import")
        onAnswered: yes => { if (yes) viewModel.undoImport(importId) }
    }

    // Shown while a file is dragged over the page.
    Rectangle {
        anchors.fill: parent
        visible: drop.containsDrag
        color: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.12)
        border.width: 2
        border.color: Theme.scheme.primary
        Text {
            anchors.centerIn: parent
            text: qsTr("Déposer pour voir l'aperçu")
            color: Theme.scheme.primary
            font.pixelSize: Theme.typography.titleMedium.pixelSize
        }
    }
}

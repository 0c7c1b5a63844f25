pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import Lumora.Core
import Lumora.Decks
import Lumora.Kit
import Lumora.Navigation

// The decks tab: the user's decks, searched and sorted, each with its format, colours, count,
// verdict, completeness and value. "Nouveau deck" (Ctrl+N) and "Importer un deck…" (Ctrl+I) make
// one; a deck's menu (or a right click) renames, duplicates, exports or deletes it (a deletion
// can be taken back from its message). Ctrl+F goes to the search field.
FocusScope {
    id: page

    // The dialog that asked for the request under way. It closes once the request went through
    // (before the page it leads to opens, so the keyboard goes there); a failure leaves it open
    // with what was typed in it.
    property var askingDialog: null
    function closeAskingDialog() {
        if (page.askingDialog)
            page.askingDialog.close()
        page.askingDialog = null
    }

    function showCreateDialog() {
        const dialog = newDeckDialog.createObject(page, { formats: viewModel.formatOptions }) as NewDeckDialog
        dialog.submitted.connect((name, format) => viewModel.create(name, format))
        dialog.closed.connect(() => dialog.destroy())
        page.askingDialog = dialog
        dialog.open()
    }
    function showImportDialog() {
        const dialog = importDialog.createObject(page, { formats: viewModel.formatOptions }) as DeckImportDialog
        dialog.textSubmitted.connect((text, format) => viewModel.importText(text, format))
        dialog.fileAsked.connect(format => {
            openDialog.format = format
            openDialog.open()
        })
        dialog.closed.connect(() => dialog.destroy())
        page.askingDialog = dialog
        dialog.open()
    }
    function showRenameDialog(deckId, name) {
        const dialog = renameDialog.createObject(page, { text: name }) as TextInputDialog
        dialog.submitted.connect(text => viewModel.rename(deckId, text))
        dialog.finished.connect(() => dialog.destroy())
        page.askingDialog = dialog
        dialog.open()
    }
    function confirmDelete(deckId, name) {
        const dialog = deleteDialog.createObject(page, {
            text: qsTr("« %1 » sera supprimé. Les cartes de ta collection n'en sont pas touchées.").arg(name)
        }) as ConfirmDialog
        dialog.answered.connect(yes => {
            if (yes)
                viewModel.remove(deckId)
            dialog.destroy()
        })
        dialog.open()
    }
    // The dialog opens once the list has come.
    function openExportDialog(deckId, name) {
        exportDialog.close()
        exportDialog.deckId = deckId
        exportDialog.deckName = name
        exportDialog.text = ""
        viewModel.exportDeck(deckId, exportDialog.format)
    }
    function act(action, deckId, name) {
        if (action === "rename")
            showRenameDialog(deckId, name)
        else if (action === "duplicate")
            viewModel.duplicate(deckId)
        else if (action === "export")
            openExportDialog(deckId, name)
        else if (action === "delete")
            confirmDelete(deckId, name)
    }
    function showSkipped(deckId, count, skipped) {
        const dialog = skippedDialog.createObject(page, {
            text: qsTr("%n ligne(s) ignorée(s) :", "", count) + "\n" + skipped
        }) as ConfirmDialog
        dialog.answered.connect(yes => {
            if (yes)
                Navigator.push("/decks/" + deckId)
            dialog.destroy()
        })
        dialog.open()
    }

    objectName: "decksScreen"
    focus: true
    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    DecksViewModel {
        id: viewModel
        objectName: "decksViewModel"
        onDeckOpened: id => {
            page.closeAskingDialog()
            Navigator.push("/decks/" + id)
        }
        onRenamed: page.closeAskingDialog()
        onImported: (id, name, skippedCount, skipped) => {
            page.closeAskingDialog()
            if (skippedCount > 0)
                page.showSkipped(id, skippedCount, skipped)
            else
                Navigator.push("/decks/" + id)
        }
        onExportReady: (id, format, text) => {
            // A list for a deck the dialog no longer shows is dropped.
            if (exportDialog.deckId !== id)
                return
            exportDialog.format = format
            exportDialog.text = text
            if (!exportDialog.opened)
                exportDialog.open()
        }
    }

    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.visible
        onActivated: page.showCreateDialog()
    }
    Shortcut {
        sequence: "Ctrl+I"
        enabled: page.visible
        onActivated: page.showImportDialog()
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.visible
        onActivated: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }
    Command {
        text: qsTr("Nouveau deck")
        shortcut: "Ctrl+N"
        pageCommand: true
        active: page.visible
        onTriggered: page.showCreateDialog()
    }
    Command {
        text: qsTr("Importer un deck…")
        shortcut: "Ctrl+I"
        pageCommand: true
        active: page.visible
        onTriggered: page.showImportDialog()
    }
    Command {
        text: qsTr("Rechercher un deck")
        shortcut: "Ctrl+F"
        pageCommand: true
        active: page.visible
        onTriggered: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }

    FileDialog {
        id: openDialog
        property string format
        objectName: "deckImportFileDialog"
        title: qsTr("Choisir une liste de deck")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Listes de deck (*.txt *.dck *.dek *.cod *.csv)"), qsTr("Tous les fichiers (*)")]
        acceptLabel: qsTr("Ouvrir")
        rejectLabel: qsTr("Annuler")
        onAccepted: viewModel.importFile(selectedFile, format)
    }
    FileDialog {
        id: saveDialog
        property string text
        property string format
        objectName: "deckExportFileDialog"
        title: qsTr("Enregistrer le deck")
        fileMode: FileDialog.SaveFile
        defaultSuffix: format === "csv" ? "csv" : "txt"
        nameFilters: format === "csv" ? ["CSV (*.csv)"] : [qsTr("Texte (*.txt)")]
        acceptLabel: qsTr("Enregistrer")
        rejectLabel: qsTr("Annuler")
        onAccepted: viewModel.saveToFile(selectedFile, text)
    }

    Component {
        id: newDeckDialog
        NewDeckDialog {
            busy: viewModel.busy
        }
    }
    Component {
        id: importDialog
        DeckImportDialog {
            busy: viewModel.busy
        }
    }
    Component {
        id: renameDialog
        TextInputDialog {
            objectName: "renameDeckDialog"
            title: qsTr("Renommer le deck")
            label: qsTr("Nom")
            confirmText: qsTr("Enregistrer")
            closesOnSubmit: false
        }
    }
    Component {
        id: deleteDialog
        ConfirmDialog {
            objectName: "deleteDeckDialog"
            title: qsTr("Supprimer ce deck ?")
            noText: qsTr("Annuler")
            yesText: qsTr("Supprimer")
            yesColor: Theme.scheme.error
            yesTextColor: Theme.scheme.onError
        }
    }
    Component {
        id: skippedDialog
        ConfirmDialog {
            objectName: "deckImportSkippedDialog"
            title: qsTr("Deck importé, avec des lignes ignorées")
            noText: qsTr("Fermer")
            yesText: qsTr("Ouvrir le deck")
        }
    }
    DeckExportDialog {
        id: exportDialog
        onFormatAsked: format => viewModel.exportDeck(exportDialog.deckId, format)
        onCopyAsked: text => {
            viewModel.copyToClipboard(text)
            exportDialog.close()
        }
        onSaveAsked: (text, format) => {
            saveDialog.text = text
            saveDialog.format = format
            saveDialog.selectedFile = viewModel.proposedExportFile(exportDialog.deckName, format)
            exportDialog.close()
            saveDialog.open()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaces.pageBackground
    }

    ResponsiveCenter {
        fillHeight: true

        Item {
            anchors.fill: parent

            Row {
                id: toolRow
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 8

                FilledTextField {
                    id: searchField
                    objectName: "deckSearchField"
                    width: parent.width - sortButton.width - importButton.width - 2 * parent.spacing
                    dense: true
                    leadingIcon: "search"
                    placeholderText: qsTr("Nom ou format…")
                    text: viewModel.query
                    onEdited: text => viewModel.query = text
                    Keys.onEscapePressed: viewModel.query = ""
                    Keys.onDownPressed: list.forceActiveFocus()
                    trailing: IconButton {
                        objectName: "deckSearchClear"
                        visible: viewModel.query !== ""
                        compact: true
                        iconName: "close"
                        iconSize: 18
                        toolTip: qsTr("Effacer")
                        onClicked: viewModel.query = ""
                    }
                }
                TextButton {
                    id: sortButton
                    objectName: "deckSortButton"
                    anchors.verticalCenter: searchField.verticalCenter
                    iconName: "swap_vert"
                    text: viewModel.sortLabel
                    onClicked: {
                        const menu = sortMenu.createObject(page) as MenuPopup
                        menu.chosen.connect(value => viewModel.sort = value)
                        menu.closed.connect(menu.destroy)
                        menu.popup(sortButton)
                    }
                }
                OutlinedButton {
                    id: importButton
                    objectName: "deckImportButton"
                    anchors.verticalCenter: searchField.verticalCenter
                    iconName: "upload"
                    text: qsTr("Importer un deck…")
                    onClicked: page.showImportDialog()
                }
            }
            Component {
                id: sortMenu
                MenuPopup {
                    objectName: "deckSortMenu"
                    entries: viewModel.sortOptions
                }
            }

            Text {
                id: countLine
                objectName: "deckCount"
                x: 16
                anchors.top: toolRow.bottom
                anchors.topMargin: 8
                visible: viewModel.body === DecksViewModel.List || viewModel.body === DecksViewModel.NoMatch
                text: viewModel.countText
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.labelMedium.pixelSize
            }

            Item {
                anchors.top: countLine.bottom
                anchors.topMargin: 4
                anchors.bottom: parent.bottom
                width: parent.width

                CircularProgress {
                    anchors.centerIn: parent
                    visible: viewModel.body === DecksViewModel.Loading
                }
                ErrorView {
                    objectName: "decksError"
                    anchors.fill: parent
                    visible: viewModel.body === DecksViewModel.Error
                    title: viewModel.errorText
                    onRetry: viewModel.retry()
                }
                Column {
                    objectName: "decksEmpty"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    visible: viewModel.body === DecksViewModel.Empty
                    spacing: 12
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "style"
                        size: 64
                        color: Theme.scheme.onSurfaceVariant
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Aucun deck pour l'instant")
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.titleMedium.pixelSize
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Crée un deck ou importe une liste : Lumora dit ce que ta collection en possède et ce qu'il te manque.")
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    }
                }
                Text {
                    objectName: "decksNoMatch"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    visible: viewModel.body === DecksViewModel.NoMatch
                    text: qsTr("Aucun deck ne correspond à « %1 »").arg(viewModel.query)
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodyLarge.pixelSize
                }

                ListView {
                    id: list
                    objectName: "decksList"
                    anchors.fill: parent
                    visible: viewModel.body === DecksViewModel.List
                    model: viewModel.decks
                    spacing: 8
                    topMargin: 4
                    // The last tile scrolls clear of the floating button.
                    bottomMargin: 96
                    clip: true
                    keyNavigationEnabled: true
                    activeFocusOnTab: true
                    delegate: DeckTile {
                        id: tile
                        required property int index
                        required property real id
                        required property var deck
                        objectName: "deckTile" + index
                        x: 16
                        width: list.width - 32
                        focus: ListView.isCurrentItem
                        onOpened: Navigator.push("/decks/" + tile.id, tile.deck)
                        onActionChosen: action => page.act(action, tile.id, tile.name)
                    }
                }
            }
        }
    }

    ExtendedFab {
        objectName: "decksCreate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "add"
        text: qsTr("Nouveau deck")
        toolTip: qsTr("Nouveau deck (Ctrl+N)")
        onClicked: page.showCreateDialog()
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation
import Lumora.Wishlist

// The wishlist: how many cards and what they cost, how many were acquired, and one tile per
// wished card to edit its ceiling and note, mark it acquired (which also owns it) or remove it;
// a sheet adds cards from the catalogue and the list exports as a plain want list.
//
// Keys: Up and Down move between tiles, Enter edits the focused one, Delete asks to remove it;
// Ctrl+N opens the add sheet; F5 or Ctrl+R reloads.
FocusScope {
    id: page

    objectName: "wishlistScreen"

    // One sheet at a time, whichever way it was asked for.
    property AddCardSheet _addSheet: null

    function openAddSheet() {
        if (_addSheet)
            return
        const sheet = addSheet.createObject(page) as AddCardSheet
        _addSheet = sheet
        sheet.closed.connect(() => {
            page._addSheet = null
            sheet.destroy()
        })
        sheet.open()
    }
    function openEdit(tile: WishlistTile) {
        const itemId = tile.item.id
        const dialog = editDialog.createObject(page, {
            title: tile.name,
            priceText: tile.priceField,
            noteText: tile.noteField,
            foil: tile.foil
        }) as EditItemDialog
        dialog.saved.connect((price, note, foil) => viewModel.saveEdit(itemId, price, note, foil))
        dialog.closed.connect(() => dialog.destroy())
        dialog.open()
    }
    function confirmDelete(tile: WishlistTile) {
        const itemId = tile.item.id
        const dialog = deleteDialog.createObject(page, { text: tile.name }) as ConfirmDialog
        dialog.answered.connect(yes => {
            if (yes)
                viewModel.remove(itemId)
            dialog.destroy()
        })
        dialog.open()
    }
    function confirmAcquire(itemId, question) {
        const dialog = acquireDialog.createObject(page, { text: question }) as ConfirmDialog
        dialog.answered.connect(yes => {
            if (yes)
                viewModel.acquire(itemId)
            dialog.destroy()
        })
        dialog.open()
    }
    function openExport() {
        const dialog = exportDialog.createObject(page, { text: viewModel.exportText }) as WishlistExportDialog
        dialog.copyAsked.connect(text => viewModel.copyToClipboard(text))
        dialog.closed.connect(() => dialog.destroy())
        dialog.open()
    }

    // The keys work from the start and again after a page above this one closes.
    Component.onCompleted: if (visible) forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    WishlistViewModel {
        id: viewModel
        objectName: "wishlistViewModel"
        onAcquireAsked: (itemId, question) => page.confirmAcquire(itemId, question)
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: viewModel.refresh()
    }
    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.visible
        onActivated: page.openAddSheet()
    }

    // The page's commands in the command palette (their keys are the shortcuts above).
    Command {
        text: qsTr("Ajouter une carte à la wishlist")
        shortcut: "Ctrl+N"
        pageCommand: true
        active: page.visible
        onTriggered: page.openAddSheet()
    }
    Command {
        text: qsTr("Exporter la wishlist")
        pageCommand: true
        active: page.visible
        onTriggered: page.openExport()
    }
    Command {
        text: qsTr("Actualiser la wishlist")
        shortcut: "F5"
        pageCommand: true
        active: page.visible
        onTriggered: viewModel.refresh()
    }

    Component {
        id: addSheet
        AddCardSheet {}
    }
    Component {
        id: editDialog
        EditItemDialog {}
    }
    Component {
        id: exportDialog
        WishlistExportDialog {}
    }
    Component {
        id: deleteDialog
        ConfirmDialog {
            objectName: "wishlistDeleteDialog"
            title: qsTr("Retirer de la wishlist ?")
            noText: qsTr("Annuler")
            yesText: qsTr("Retirer")
            yesColor: Theme.scheme.error
            yesTextColor: Theme.scheme.onError
        }
    }
    Component {
        id: acquireDialog
        ConfirmDialog {
            objectName: "wishlistAcquireDialog"
            title: qsTr("Carte acquise ?")
            noText: qsTr("Annuler")
            yesText: qsTr("Je l'ai !")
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
                id: header
                x: 16
                y: 8
                width: parent.width - 32
                height: 48

                Text {
                    objectName: "wishlistSummary"
                    width: parent.width - actions.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: viewModel.summaryText
                    elide: Text.ElideRight
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.titleMedium.pixelSize
                    font.weight: Font.Bold
                }
                // Reached with Tab; a click leaves the keys with the list.
                Row {
                    id: actions
                    anchors.verticalCenter: parent.verticalCenter
                    IconButton {
                        objectName: "wishlistExport"
                        visible: viewModel.canExport
                        iconName: "share"
                        toolTip: qsTr("Exporter")
                        focusPolicy: Qt.TabFocus
                        onClicked: page.openExport()
                    }
                    IconButton {
                        objectName: "wishlistRefresh"
                        iconName: "refresh"
                        toolTip: qsTr("Actualiser (F5)")
                        focusPolicy: Qt.TabFocus
                        onClicked: viewModel.refresh()
                    }
                }
            }

            WishlistStatsBanner {
                id: banner
                objectName: "wishlistStats"
                anchors.top: header.bottom
                x: 16
                width: parent.width - 32
                shown: viewModel.statsShown
                fraction: viewModel.statsFraction
                text: viewModel.statsText
            }

            Item {
                anchors.top: banner.bottom
                anchors.topMargin: 4
                anchors.bottom: parent.bottom
                width: parent.width

                CircularProgress {
                    objectName: "wishlistLoading"
                    anchors.centerIn: parent
                    visible: viewModel.body === WishlistViewModel.Loading
                }
                ErrorView {
                    objectName: "wishlistError"
                    anchors.fill: parent
                    visible: viewModel.body === WishlistViewModel.Error
                    title: qsTr("Impossible de charger la wishlist")
                    message: viewModel.errorText
                    onRetry: viewModel.refresh()
                }
                WishlistEmptyView {
                    objectName: "wishlistEmpty"
                    anchors.fill: parent
                    visible: viewModel.body === WishlistViewModel.Empty
                    onAddAsked: page.openAddSheet()
                }

                // Pulling the list down reloads it; the list stays while the new one comes.
                PullToRefresh {
                    anchors.fill: parent
                    visible: viewModel.body === WishlistViewModel.List
                    onRefresh: viewModel.refresh()

                    ListView {
                        id: list
                        objectName: "wishlistList"
                        anchors.fill: parent
                        model: viewModel.rowsModel
                        focus: true
                        spacing: 8
                        topMargin: 8
                        leftMargin: 16
                        rightMargin: 16
                        // The last tile scrolls clear of the floating button.
                        bottomMargin: 96
                        clip: true
                        keyNavigationEnabled: true
                        highlightFollowsCurrentItem: false
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                        function currentTile(): WishlistTile {
                            return list.currentItem as WishlistTile
                        }
                        Keys.onReturnPressed: if (list.currentTile()) page.openEdit(list.currentTile())
                        Keys.onEnterPressed: if (list.currentTile()) page.openEdit(list.currentTile())
                        Keys.onDeletePressed: if (list.currentTile()) page.confirmDelete(list.currentTile())

                        delegate: WishlistTile {
                            id: tile
                            required property int index
                            objectName: "wishlistTile" + index
                            width: ListView.view.width - 32
                            current: ListView.view.activeFocus && ListView.isCurrentItem
                            onEditAsked: {
                                list.currentIndex = tile.index
                                page.openEdit(tile)
                            }
                            onOpenAsked: Navigator.push("/collection/detail", tile.card)
                            onAcquireAsked: viewModel.askAcquire(tile.item.id)
                            onDeleteAsked: page.confirmDelete(tile)
                        }
                    }
                }
            }
        }
    }

    ExtendedFab {
        objectName: "wishlistAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "add"
        text: qsTr("Ajouter")
        // A click leaves the keys with the list.
        focusPolicy: Qt.TabFocus
        onClicked: page.openAddSheet()
    }
}

pragma ComponentBehavior: Bound

import QtQuick

import Lumora.CardList
import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The cards the user owns: the owned count, shortcuts to the sub-collections and to import and
// export, a search that filters as the user types, the filter sheet, a banner for a chosen
// sub-collection, and a list or a grid that loads page after page. Ctrl+F reaches the search,
// Ctrl+I opens import / export, F5 or Ctrl+R reloads; a card list dropped on the window opens its
// import preview.
FocusScope {
    id: page

    objectName: "collectionListScreen"

    function openCard(card) { Navigator.push("/collection/detail", card) }
    function openFilters() {
        const sheet = filterSheet.createObject(page, { target: CardFilterSheetModel.Collection }) as CardFilterSheet
        sheet.closed.connect(sheet.destroy)
        sheet.open()
    }
    function openImportExport() { Navigator.pushPage(Qt.resolvedUrl("ImportExportScreen.qml")) }

    CollectionListViewModel {
        id: viewModel
        objectName: "collectionViewModel"
    }
    // A list under way shows on the import button (a file dropped on the window opens its
    // preview from there: see LumoraApp).
    ImportExportViewModel {
        id: importer
    }

    Component {
        id: filterSheet
        CardFilterSheet {}
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.visible
        onActivated: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }
    Shortcut {
        sequence: "Ctrl+I"
        enabled: page.visible
        onActivated: page.openImportExport()
    }
    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: viewModel.refresh()
    }

    // The page's commands in the command palette (their keys are the shortcuts above).
    Command {
        text: qsTr("Rechercher dans la collection")
        shortcut: "Ctrl+F"
        pageCommand: true
        active: page.visible
        onTriggered: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }
    Command {
        text: qsTr("Filtrer la collection…")
        pageCommand: true
        active: page.visible
        onTriggered: page.openFilters()
    }
    Command {
        text: qsTr("Actualiser la collection")
        shortcut: "F5"
        pageCommand: true
        active: page.visible
        onTriggered: viewModel.refresh()
    }
    Command {
        text: viewModel.gridView ? qsTr("Afficher la collection en liste")
                                 : qsTr("Afficher la collection en grille")
        pageCommand: true
        active: page.visible
        onTriggered: viewModel.gridView = !viewModel.gridView
    }
    Command {
        text: qsTr("Sous-collections")
        pageCommand: true
        active: page.visible
        onTriggered: Navigator.pushPage(Qt.resolvedUrl("SubCollectionsScreen.qml"))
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
                spacing: 0

                Text {
                    objectName: "collectionOwnedCount"
                    width: parent.width - actions.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: viewModel.ownedText
                    elide: Text.ElideRight
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.titleMedium.pixelSize
                    font.weight: Font.Bold
                }
                Row {
                    id: actions
                    anchors.verticalCenter: parent.verticalCenter
                    IconButton {
                        objectName: "collectionSubCollections"
                        iconName: "folder"
                        toolTip: qsTr("Sous-collections")
                        onClicked: Navigator.pushPage(Qt.resolvedUrl("SubCollectionsScreen.qml"))
                    }
                    IconButton {
                        objectName: "collectionImportExport"
                        iconName: importer.importing ? "" : "swap_vert"
                        toolTip: qsTr("Import / Export")
                        onClicked: page.openImportExport()
                        CircularProgress {
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            lineWidth: 2
                            visible: importer.importing
                        }
                    }
                    IconButton {
                        objectName: "collectionRefresh"
                        iconName: "refresh"
                        toolTip: qsTr("Actualiser (F5)")
                        onClicked: viewModel.refresh()
                    }
                    IconButton {
                        objectName: "collectionViewSwitch"
                        iconName: viewModel.gridView ? "list" : "grid_view"
                        toolTip: viewModel.gridView ? qsTr("Vue liste") : qsTr("Vue grille")
                        onClicked: viewModel.gridView = !viewModel.gridView
                    }
                }
            }

            FilledTextField {
                id: searchField
                objectName: "collectionSearch"
                anchors.top: header.bottom
                anchors.topMargin: 4
                x: 16
                width: parent.width - 32
                dense: true
                leadingIcon: "search"
                placeholderText: qsTr("Rechercher dans ma collection…")
                // One way: the field shows what the view-model says is searched.
                text: viewModel.searchText
                onEdited: (text) => viewModel.textEdited(text)
                Keys.onEscapePressed: viewModel.clearSearch()
                Keys.onDownPressed: content.forceActiveFocus()
                trailing: [
                    IconButton {
                        objectName: "collectionClearSearch"
                        visible: viewModel.showClear
                        compact: true
                        iconName: "close"
                        iconSize: 18
                        toolTip: qsTr("Effacer")
                        onClicked: viewModel.clearSearch()
                    },
                    IconButton {
                        objectName: "collectionFilterButton"
                        compact: true
                        iconName: "filter_list"
                        iconSize: 20
                        toolTip: qsTr("Filtres")
                        iconColor: viewModel.hasActiveFilters ? Theme.scheme.primary
                                                              : Theme.scheme.onSurfaceVariant
                        onClicked: page.openFilters()
                    }
                ]
            }

            // The chosen sub-collection, with a control that lists the whole collection again.
            Rectangle {
                id: banner
                objectName: "subCollectionBanner"
                anchors.top: searchField.bottom
                anchors.topMargin: visible ? 8 : 0
                x: 16
                visible: viewModel.hasSubCollection
                width: visible ? bannerRow.implicitWidth + 24 : 0
                height: visible ? 32 : 0
                radius: 8
                color: Theme.scheme.primaryContainer
                Row {
                    id: bannerRow
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "folder"
                        size: 16
                        color: Theme.scheme.onPrimaryContainer
                    }
                    Text {
                        objectName: "subCollectionBannerLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: viewModel.subCollectionLabel
                        color: Theme.scheme.onPrimaryContainer
                        font.pixelSize: Theme.typography.labelLarge.pixelSize
                    }
                    IconButton {
                        objectName: "subCollectionBannerClear"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        iconName: "close"
                        iconSize: 16
                        iconColor: Theme.scheme.onPrimaryContainer
                        toolTip: qsTr("Retirer le filtre")
                        onClicked: viewModel.clearSubCollection()
                    }
                }
            }

            FocusScope {
                id: content
                anchors.top: banner.bottom
                anchors.topMargin: 12
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                CardResultList {
                    objectName: "collectionList"
                    anchors.fill: parent
                    results: viewModel.results
                    chosen: !viewModel.gridView
                    visible: chosen && viewModel.body === CardListViewModel.Content
                    focus: visible
                    // The last rows scroll clear of the floating button.
                    bottomMargin: 88
                    onOpenCard: (card) => page.openCard(card)
                    onToggleOwnedAt: (row) => viewModel.toggleOwnedAt(row)
                    onLeftAtTop: searchField.forceActiveFocus()
                }
                CardResultGrid {
                    objectName: "collectionGrid"
                    anchors.fill: parent
                    results: viewModel.results
                    chosen: viewModel.gridView
                    visible: chosen && viewModel.body === CardListViewModel.Content
                    focus: visible
                    bottomMargin: 88
                    onOpenCard: (card) => page.openCard(card)
                    onToggleOwnedAt: (row) => viewModel.toggleOwnedAt(row)
                    onLeftAtTop: searchField.forceActiveFocus()
                }
                CardResultsShimmer {
                    objectName: "collectionShimmer"
                    anchors.fill: parent
                    grid: viewModel.gridView
                    visible: viewModel.body === CardListViewModel.Shimmer
                }
                Text {
                    objectName: "collectionEmpty"
                    anchors.centerIn: parent
                    visible: viewModel.body === CardListViewModel.Empty
                    text: qsTr("Aucune carte trouvée.")
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodyLarge.pixelSize
                }
                ErrorView {
                    objectName: "collectionError"
                    anchors.fill: parent
                    visible: viewModel.body === CardListViewModel.Error
                    message: viewModel.results.errorText
                    onRetry: viewModel.refresh()
                }
            }
        }
    }

    ExtendedFab {
        objectName: "collectionScan"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "photo_camera"
        toolTip: qsTr("Scanner une carte")
        onClicked: Navigator.push("/scan")
    }
}

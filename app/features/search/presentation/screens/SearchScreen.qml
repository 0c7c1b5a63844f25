pragma ComponentBehavior: Bound

import QtQuick

import Lumora.Search
import Lumora.CardList
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The catalogue search: a search bar (the text applies after a pause in typing) with the filter
// sheet, a list or a grid of results that loads page after page as it scrolls, and a tap (or
// Enter) on a card opens it. Ctrl+F reaches the search field from anywhere on the page.
FocusScope {
    id: page

    objectName: "searchScreen"

    function openCard(card) { Navigator.push("/collection/detail", card) }
    function openFilters() {
        const sheet = filterSheet.createObject(page, { target: CardFilterSheetModel.Search }) as CardFilterSheet
        sheet.closed.connect(sheet.destroy)
        sheet.open()
    }

    SearchViewModel {
        id: viewModel
        objectName: "searchViewModel"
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

    // The page's commands in the command palette.
    Command {
        text: qsTr("Rechercher une carte")
        shortcut: "Ctrl+F"
        pageCommand: true
        active: page.visible
        onTriggered: {
            searchField.forceActiveFocus()
            searchField.selectAll()
        }
    }
    Command {
        text: qsTr("Filtrer les résultats…")
        pageCommand: true
        active: page.visible
        onTriggered: page.openFilters()
    }
    Command {
        text: qsTr("Effacer la recherche")
        pageCommand: true
        active: page.visible && viewModel.showClear
        onTriggered: viewModel.clearSearch()
    }
    Command {
        text: viewModel.gridView ? qsTr("Afficher les résultats en liste")
                                 : qsTr("Afficher les résultats en grille")
        pageCommand: true
        active: page.visible
        onTriggered: viewModel.gridView = !viewModel.gridView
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
                id: searchRow
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 8

                FilledTextField {
                    id: searchField
                    objectName: "searchField"
                    width: parent.width - viewSwitch.width - parent.spacing
                    dense: true
                    leadingIcon: "search"
                    placeholderText: qsTr("Nom de carte…")
                    // One way: the field shows what the view-model says is searched.
                    text: viewModel.searchText
                    onEdited: (text) => viewModel.textEdited(text)
                    Keys.onEscapePressed: viewModel.clearSearch()
                    Keys.onDownPressed: content.forceActiveFocus()
                    trailing: [
                        IconButton {
                            objectName: "searchClearButton"
                            visible: viewModel.showClear
                            compact: true
                            iconName: "close"
                            iconSize: 18
                            toolTip: qsTr("Effacer")
                            onClicked: viewModel.clearSearch()
                        },
                        IconButton {
                            objectName: "searchFilterButton"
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

                IconButton {
                    id: viewSwitch
                    objectName: "searchViewSwitch"
                    anchors.verticalCenter: searchField.verticalCenter
                    iconName: viewModel.gridView ? "list" : "grid_view"
                    toolTip: viewModel.gridView ? qsTr("Vue liste") : qsTr("Vue grille")
                    onClicked: viewModel.gridView = !viewModel.gridView
                }
            }

            FocusScope {
                id: content
                anchors.top: searchRow.bottom
                anchors.topMargin: 12
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                CardResultList {
                    objectName: "searchList"
                    anchors.fill: parent
                    results: viewModel.results
                    chosen: !viewModel.gridView
                    visible: chosen && viewModel.body === CardListViewModel.Content
                    focus: visible
                    onOpenCard: (card) => page.openCard(card)
                    onToggleOwnedAt: (row) => viewModel.toggleOwnedAt(row)
                    onLeftAtTop: searchField.forceActiveFocus()
                }
                CardResultGrid {
                    objectName: "searchGrid"
                    anchors.fill: parent
                    results: viewModel.results
                    chosen: viewModel.gridView
                    visible: chosen && viewModel.body === CardListViewModel.Content
                    focus: visible
                    onOpenCard: (card) => page.openCard(card)
                    onToggleOwnedAt: (row) => viewModel.toggleOwnedAt(row)
                    onLeftAtTop: searchField.forceActiveFocus()
                }
                CardResultsShimmer {
                    objectName: "searchShimmer"
                    anchors.fill: parent
                    grid: viewModel.gridView
                    visible: viewModel.body === CardListViewModel.Shimmer
                }
                Column {
                    objectName: "searchEmpty"
                    anchors.centerIn: parent
                    visible: viewModel.body === CardListViewModel.Empty
                    spacing: 12
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "search_off"
                        size: 48
                        color: Theme.scheme.onSurfaceVariant
                    }
                    Text {
                        objectName: "searchEmptyText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: viewModel.emptyText
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodyLarge.pixelSize
                    }
                }
                ErrorView {
                    objectName: "searchError"
                    anchors.fill: parent
                    visible: viewModel.body === CardListViewModel.Error
                    message: viewModel.results.errorText
                    onRetry: viewModel.results.retry()
                }
            }
        }
    }
}

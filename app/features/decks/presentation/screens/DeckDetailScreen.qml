pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Decks
import Lumora.Models
import Lumora.Kit
import Lumora.Navigation

// One deck's editor: the format's verdict, its format and size, a field that adds cards from the
// catalogue ("4 Forêt", Enter; the board chosen beside it), and its boards (commander, main deck,
// sideboard, cards considered), each entry with − / +, what the collection owns of it and a menu.
// Ctrl+F goes to the add field, Ctrl+Z undoes the last change, F5 or Ctrl+R reloads; Tab walks
// the rows, + and − change the focused one's copies and Delete takes it off. "Rendre public"
// gives the deck a read-only web page, whose address "Copier le lien" copies.
FocusScope {
    id: page

    // Identifiers stay below 2^53, so a QML number holds them exactly.
    property real deckId
    // The deck when the navigation handed one over (a default, nameless deck otherwise).
    property deckModel deck

    objectName: "deckDetailScreen"
    focus: true
    Component.onCompleted: {
        viewModel.openFromRoute(page.deckId, page.deck)
        forceActiveFocus()
    }
    onVisibleChanged: if (visible) forceActiveFocus()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace && Navigator.router && Navigator.router.canPop) {
            Navigator.pop()
            event.accepted = true
        }
    }

    DeckDetailViewModel {
        id: viewModel
        objectName: "deckDetailViewModel"
        onCardAdded: addField.text = ""
    }

    // The board the add field puts cards on.
    property string addBoard: "main"
    // Below 1100 px: the charts shown instead of the list.
    property bool showCharts: false
    readonly property var boards: ["main", "sideboard", "commander", "maybe"]

    function openEntryMenu(entryId, anchor) {
        const menu = entryMenu.createObject(page, { entries: viewModel.entryMenu(entryId) }) as MenuPopup
        menu.chosen.connect(value => viewModel.chooseFromMenu(entryId, value))
        menu.closed.connect(menu.destroy)
        menu.popup(anchor)
    }
    function addFromField() {
        if (viewModel.addFromText(addField.text, page.addBoard, Math.max(0, suggestionList.currentIndex)))
            suggestionList.currentIndex = 0
    }

    Component {
        id: entryMenu
        MenuPopup {
            objectName: "deckEntryMenu"
        }
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: viewModel.refresh()
    }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: page.visible
        onActivated: {
            addField.forceActiveFocus()
            addField.selectAll()
        }
    }
    Shortcut {
        sequence: "Ctrl+Z"
        enabled: page.visible && viewModel.canUndo && !addField.activeFocus
        onActivated: viewModel.undo()
    }
    Command {
        text: qsTr("Ajouter une carte au deck")
        shortcut: "Ctrl+F"
        pageCommand: true
        active: page.visible
        onTriggered: {
            addField.forceActiveFocus()
            addField.selectAll()
        }
    }
    Command {
        text: qsTr("Annuler la dernière modification du deck")
        shortcut: "Ctrl+Z"
        pageCommand: true
        active: page.visible && viewModel.canUndo
        onTriggered: viewModel.undo()
    }
    Command {
        text: viewModel.isPublic ? qsTr("Rendre le deck privé") : qsTr("Rendre le deck public")
        pageCommand: true
        active: page.visible && viewModel.body === DeckDetailViewModel.Deck
        onTriggered: viewModel.setPublic(!viewModel.isPublic)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaces.pageBackground
    }

    TopBar {
        id: bar
        objectName: "deckTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: viewModel.title
        showBack: Navigator.router ? Navigator.router.canPop : false
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
        actions: [
            IconButton {
                objectName: "deckUndo"
                iconName: "undo"
                enabled: viewModel.canUndo
                iconColor: Theme.surfaces.topBarForeground
                toolTip: qsTr("Annuler (Ctrl+Z)")
                onClicked: viewModel.undo()
            },
            IconButton {
                objectName: "deckCopyLink"
                visible: viewModel.publicUrl !== ""
                iconName: "content_copy"
                iconColor: Theme.surfaces.topBarForeground
                toolTip: qsTr("Copier le lien")
                onClicked: viewModel.copyLink()
            },
            TextButton {
                objectName: "deckPublicToggle"
                visible: viewModel.body === DeckDetailViewModel.Deck
                iconName: viewModel.isPublic ? "lock" : "share"
                text: viewModel.isPublic ? qsTr("Rendre privé") : qsTr("Rendre public")
                onClicked: viewModel.setPublic(!viewModel.isPublic)
            },
            IconButton {
                objectName: "deckRefresh"
                iconName: "refresh"
                iconColor: Theme.surfaces.topBarForeground
                toolTip: qsTr("Actualiser (F5)")
                onClicked: viewModel.refresh()
            }
        ]
    }

    CircularProgress {
        anchors.centerIn: parent
        visible: viewModel.body === DeckDetailViewModel.Loading
    }

    Column {
        objectName: "deckError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        visible: viewModel.body === DeckDetailViewModel.Error
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error"
            size: 48
            // Faint and muted on-surface: near-white on the dark theme, still legible on the light.
            color: Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g,
                           Theme.scheme.onSurface.b, 0.38)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: viewModel.errorText
            color: Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g,
                           Theme.scheme.onSurface.b, 0.7)
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        TonalButton {
            objectName: "deckRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Réessayer")
            onClicked: viewModel.retry()
        }
    }

    Flickable {
        id: scroller
        objectName: "deckBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: viewModel.body === DeckDetailViewModel.Deck
        contentHeight: Math.max(body.height, sidePanel.visible ? sidePanel.height : 0) + 96
        clip: true
        // Scrolls even when short, as a list that can always be pulled.
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        // From 1100 px the charts stand beside the list; below, a switch shows one or the other.
        readonly property bool wide: scroller.width >= 1100
        readonly property int chartsWidth: 320

        Column {
            id: body
            width: scroller.wide ? Math.min(scroller.width - scroller.chartsWidth - 24 - 32, 900)
                                 : Math.min(scroller.width, 900) - 32
            x: Math.round((scroller.width - width - (scroller.wide ? scroller.chartsWidth + 24 : 0)) / 2)
            y: 16
            spacing: 12

            ValidationBanner {
                width: parent.width
                viewModel: viewModel
            }

            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    width: formatText.implicitWidth + 20
                    height: formatText.implicitHeight + 8
                    radius: height / 2
                    color: Theme.scheme.primaryContainer
                    visible: viewModel.format !== ""
                    Text {
                        id: formatText
                        objectName: "deckFormat"
                        anchors.centerIn: parent
                        text: viewModel.format
                        color: Theme.scheme.onPrimaryContainer
                        font.pixelSize: Theme.typography.labelMedium.pixelSize
                        font.weight: Font.DemiBold
                    }
                }
                Text {
                    id: count
                    objectName: "deckCardCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: viewModel.cardCountText
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.bodyMedium.pixelSize
                }
                Text {
                    objectName: "deckDescription"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - badge.width - count.width - 2 * parent.spacing
                    visible: text !== ""
                    text: viewModel.description
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
            }

            SegmentedButton {
                id: viewSwitch
                objectName: "deckViewSwitch"
                width: parent.width
                visible: !scroller.wide
                segments: [
                    { text: qsTr("Cartes"), objectName: "deckViewCards" },
                    { text: qsTr("Statistiques"), objectName: "deckViewCharts" }
                ]
                currentIndex: page.showCharts ? 1 : 0
                onActivated: index => page.showCharts = index === 1
            }
            DeckCharts {
                objectName: "deckChartsBelow"
                width: parent.width
                visible: !scroller.wide && page.showCharts
                viewModel: viewModel
            }

            Column {
                width: parent.width
                spacing: 4
                visible: scroller.wide || !page.showCharts
                Row {
                    width: parent.width
                    spacing: 8
                    FilledTextField {
                        id: addField
                        objectName: "deckAddField"
                        width: parent.width - boardChoice.width - parent.spacing
                        dense: true
                        leadingIcon: "add"
                        placeholderText: qsTr("Ajouter une carte : « 4 Forêt », puis Entrée")
                        onEdited: text => {
                            suggestionList.currentIndex = 0
                            viewModel.addTextEdited(text)
                        }
                        onAccepted: page.addFromField()
                        Keys.onDownPressed: suggestionList.currentIndex =
                            Math.min(suggestionList.count - 1, suggestionList.currentIndex + 1)
                        Keys.onUpPressed: suggestionList.currentIndex =
                            Math.max(0, suggestionList.currentIndex - 1)
                        Keys.onEscapePressed: {
                            addField.text = ""
                            viewModel.addTextEdited("")
                        }
                    }
                    SegmentedButton {
                        id: boardChoice
                        objectName: "deckAddBoard"
                        width: Math.min(360, body.width * 0.45)
                        anchors.verticalCenter: addField.verticalCenter
                        Accessible.name: qsTr("Partie du deck")
                        segments: [
                            { text: qsTr("Deck"), objectName: "deckAddBoardMain" },
                            { text: qsTr("Réserve"), objectName: "deckAddBoardSideboard" },
                            { text: qsTr("Cmdt"), objectName: "deckAddBoardCommander" },
                            { text: qsTr("Étude"), objectName: "deckAddBoardMaybe" }
                        ]
                        currentIndex: page.boards.indexOf(page.addBoard)
                        onActivated: index => page.addBoard = page.boards[index]
                    }
                }
                ListView {
                    id: suggestionList
                    objectName: "deckSuggestions"
                    width: addField.width
                    // As tall as its rows: a list sized from its content would make none.
                    height: visible ? suggestionList.count * 36 : 0
                    interactive: false
                    visible: addField.activeFocus && addField.text.trim() !== ""
                             && suggestionList.count > 0
                    model: viewModel.suggestions
                    currentIndex: 0
                    delegate: Rectangle {
                        id: suggestion
                        required property int index
                        required property string name
                        required property string typeLine
                        objectName: "deckSuggestion" + index
                        width: suggestionList.width
                        height: 36
                        color: ListView.isCurrentItem ? Theme.scheme.secondaryContainer
                                                      : Theme.scheme.surfaceContainerLow
                        Text {
                            x: 12
                            width: parent.width - 24
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            text: suggestion.name + "  ·  " + suggestion.typeLine
                            color: Theme.scheme.onSurface
                            font.pixelSize: Theme.typography.bodyMedium.pixelSize
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                suggestionList.currentIndex = suggestion.index
                                page.addFromField()
                            }
                        }
                    }
                }
            }

            Repeater {
                model: viewModel.boards
                Column {
                    id: section
                    required property DeckBoardSection modelData
                    required property int index
                    objectName: "deckSection" + index
                    width: body.width
                    visible: section.modelData.shown && (scroller.wide || !page.showCharts)
                    spacing: 4
                    Text {
                        objectName: "deckSectionTitle"
                        topPadding: 8
                        text: section.modelData.title
                        color: Theme.scheme.primary
                        font.pixelSize: Theme.typography.labelLarge.pixelSize
                        font.weight: Theme.typography.labelLarge.weight
                    }
                    Repeater {
                        model: section.modelData.rows
                        DeckCardRow {
                            id: entryRow
                            required property int index
                            required property real id
                            objectName: "deckCard" + index
                            width: section.width
                            onQuantityAsked: delta => viewModel.changeQuantity(entryRow.id, delta)
                            onRemoveAsked: viewModel.removeEntry(entryRow.id)
                            onMenuAsked: anchor => page.openEntryMenu(entryRow.id, anchor)
                        }
                    }
                }
            }
        }

        DeckCharts {
            id: sidePanel
            objectName: "deckChartsBeside"
            x: body.x + body.width + 24
            y: 16
            width: scroller.chartsWidth
            visible: scroller.wide
            viewModel: viewModel
        }
    }
}

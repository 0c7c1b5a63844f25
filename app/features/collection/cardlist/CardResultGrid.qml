import QtQuick
import QtQuick.Controls
import Lumora.CardList
import Lumora.Core
import Lumora.Models

// Cards of a paged list as a grid of card pictures: cells at most 180 wide with a card's
// proportions, so the number of columns follows from the width. Three skeleton cells stand at
// the end while the next page loads.
GridView {
    id: gridView

    required property PagedListModelBase results
    readonly property int columns: Math.max(2, Math.ceil((width - 16) / 180))
    readonly property real gap: 8

    signal openCard(var card)
    signal toggleOwnedAt(int row)
    signal leftAtTop()

    // Whether this is the view the user chose (list or grid). Only that one holds the rows: a
    // hidden twin would load every picture a second time. It keeps them while the page shows its
    // placeholders, so that the next answer's rows reuse the delegates of the last one.
    property bool chosen: true

    model: chosen ? results : null
    leftMargin: 12
    rightMargin: 12
    bottomMargin: 16
    cellWidth: Math.floor((width - 24) / columns)
    cellHeight: Math.round((cellWidth - gap) * 88 / 63) + gap
    clip: true
    reuseItems: true
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // Asks for the next page when the view comes within reach of its end, once the event that
    // moved it has settled (the end's own height depends on the answer). A view just shown has
    // no content height until its first layout, which tells nothing yet.
    function nearEnd() {
        if (visible && contentHeight > 0)
            results.fetchMoreNear(originY + contentHeight - contentY - height)
    }
    onContentYChanged: endCheck.restart()
    onContentHeightChanged: endCheck.restart()
    onHeightChanged: endCheck.restart()
    onVisibleChanged: endCheck.restart()

    Timer {
        id: endCheck
        interval: 0
        onTriggered: gridView.nearEnd()
    }

    // A stop of the Tab order: the focus ring shows on the current card (the first one when
    // none is yet).
    activeFocusOnTab: true
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

    function showMenu(row) {
        const item = itemAtIndex(row)
        if (!item)
            return
        cardMenu.card = results.recordAt(row)
        cardMenu.popup(item)
    }

    CardMenu {
        id: cardMenu
        onOpenAsked: gridView.openCard(cardMenu.card)
    }

    Keys.onMenuPressed: showMenu(currentIndex)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_D && (event.modifiers & Qt.ControlModifier) && currentIndex >= 0) {
            // "Ajouter au deck…" straight away: the menu's deck picker, where the menu would be.
            showMenu(currentIndex)
            cardMenu.close()
            cardMenu.pickDeck()
            event.accepted = true
        } else if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            showMenu(currentIndex)
            event.accepted = true
        }
    }
    Keys.onReturnPressed: openCard(results.recordAt(currentIndex))
    Keys.onEnterPressed: openCard(results.recordAt(currentIndex))
    Keys.onSpacePressed: toggleOwnedAt(currentIndex)
    Keys.onUpPressed: {
        if (currentIndex < columns)
            leftAtTop()
        else
            moveCurrentIndexUp()
    }

    // A footer is a component the view makes in its own context; files whose components are
    // bound to their creation context cannot give one in this Qt, hence no pragma here.
    footer: CardGridEnd {
        grid: GridView.view as GridView
        results: (GridView.view as CardResultGrid).results
    }

    delegate: Item {
        id: gridCell
        required property int index
        required property cardModel card
        required property string name
        required property string pictureSource
        readonly property CardResultGrid grid: GridView.view as CardResultGrid
        width: grid.cellWidth
        height: grid.cellHeight

        CardGridItem {
            objectName: "gridCard"
            anchors.fill: parent
            anchors.margins: gridCell.grid.gap / 2
            card: gridCell.card
            name: gridCell.name
            pictureSource: gridCell.pictureSource
            current: gridCell.grid.activeFocus && gridCell.GridView.isCurrentItem
            onTapped: {
                gridCell.grid.currentIndex = gridCell.index;
                gridCell.grid.openCard(gridCell.card)
            }
            onMenuAsked: {
                gridCell.grid.currentIndex = gridCell.index
                gridCell.grid.showMenu(gridCell.index)
            }
        }
    }
}

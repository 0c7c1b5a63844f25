import QtQuick
import QtQuick.Controls
import Lumora.CardList
import Lumora.Core

// Cards of a paged list as rows (the search results, the collection). Arrow keys move the focus
// ring, Enter opens, Space asks to toggle ownership; Up on the first row hands the keys back to
// the field above.
ListView {
    id: listView

    required property PagedListModelBase results

    signal openCard(var card)
    signal toggleOwnedAt(int row)
    signal leftAtTop()

    // Whether this is the view the user chose (list or grid). Only that one holds the rows: a
    // hidden twin would load every picture a second time. It keeps them while the page shows its
    // placeholders, so that the next answer's rows reuse the delegates of the last one.
    property bool chosen: true

    model: chosen ? results : null
    spacing: 8
    leftMargin: 16
    rightMargin: 16
    bottomMargin: 16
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
        onTriggered: listView.nearEnd()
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
        onOpenAsked: listView.openCard(cardMenu.card)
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
        if (currentIndex <= 0)
            leftAtTop()
        else
            decrementCurrentIndex()
    }


    // A footer is a component the view makes in its own context; files whose components are
    // bound to their creation context cannot give one in this Qt, hence no pragma here.
    footer: ResultsEnd {
        width: ListView.view.width - 32
        results: (ListView.view as CardResultList).results
    }

    delegate: CardTile {
        required property int index
        width: ListView.view.width - 32
        current: ListView.view.activeFocus && ListView.isCurrentItem
        onTapped: {
            ListView.view.currentIndex = index;
            (ListView.view as CardResultList).openCard(card)
        }
        onMenuAsked: {
            ListView.view.currentIndex = index;
            (ListView.view as CardResultList).showMenu(index)
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Kit
import Lumora.Wishlist

// The add-card sheet: a search field (focused on opening) over the matching cards, each with a
// heart that puts it on the wishlist. It stays open after an add so several cards go in a row.
// Down in the field moves into the results, Up on the first result back; Enter or Space on a
// result adds it; Escape closes.
BottomSheet {
    id: sheet

    objectName: "addCardSheet"
    maxHeightFraction: 0.95
    onOpened: field.forceActiveFocus()
    onClosed: sheetModel.close()

    AddCardSheetModel {
        id: sheetModel
        objectName: "addCardSheetModel"
    }

    FocusScope {
        width: parent.width
        height: parent.height
        implicitHeight: Math.round((sheet.window ? sheet.window.height : 600) * 0.75)

        FilledTextField {
            id: field
            objectName: "addCardSearch"
            x: 16
            width: parent.width - 32
            dense: true
            focus: true
            leadingIcon: "search"
            placeholderText: qsTr("Rechercher une carte…")
            onEdited: text => sheetModel.textEdited(text)
            Keys.onDownPressed: {
                if (results.count > 0) {
                    results.currentIndex = Math.max(0, results.currentIndex)
                    results.forceActiveFocus()
                }
            }
        }

        Item {
            anchors.top: field.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width

            CircularProgress {
                objectName: "addCardLoading"
                anchors.centerIn: parent
                visible: sheetModel.loading
            }
            Text {
                objectName: "addCardEmpty"
                anchors.centerIn: parent
                visible: !sheetModel.loading && sheetModel.results.count === 0
                text: sheetModel.emptyText
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyLarge.pixelSize
            }
            ListView {
                id: results
                objectName: "addCardResults"
                anchors.fill: parent
                visible: !sheetModel.loading && sheetModel.results.count > 0
                model: sheetModel.results
                leftMargin: 8
                rightMargin: 8
                clip: true
                keyNavigationEnabled: true
                highlightFollowsCurrentItem: false
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                function addCurrent() {
                    const tile = currentItem as SearchResultTile
                    if (tile && !tile.wished)
                        sheetModel.addCard(tile.card)
                }
                Keys.onReturnPressed: addCurrent()
                Keys.onEnterPressed: addCurrent()
                Keys.onSpacePressed: addCurrent()
                Keys.onUpPressed: {
                    if (currentIndex <= 0)
                        field.forceActiveFocus()
                    else
                        decrementCurrentIndex()
                }

                delegate: SearchResultTile {
                    id: result
                    required property int index
                    objectName: "searchResult" + index
                    width: ListView.view.width - 16
                    current: ListView.view.activeFocus && ListView.isCurrentItem
                    onAddAsked: sheetModel.addCard(result.card)
                }
            }
        }
    }
}

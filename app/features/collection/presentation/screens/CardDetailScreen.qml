pragma ComponentBehavior: Bound

import QtQuick
import Lumora.CardList
import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Models
import Lumora.Navigation

// One card as it was handed over: picture, name, type, cost, power and toughness, colours and
// rules text, then one tile per printing where the user marks what they own and spreads copies
// over sub-collections. Nothing here fetches the card again.
//
// Keys: Up and Down move between printings, Space toggles the focused one, Enter opens its
// sub-collection sheet, Backspace (or Alt+Left) goes back.
Rectangle {
    id: page

    property cardModel card
    property int currentIndex: -1

    CardPrintings {
        id: printingList
        card: page.card
    }
    // The first printing's picture (none when it has none): the card views' rule.
    readonly property string headerImage: cardState.imageUrl + ""

    function openPicture(imageUri) {
        if (imageUri)
            Navigator.pushModal(Qt.resolvedUrl("CardFullscreenScreen.qml"),
                                { imageUri: imageUri, cardName: page.card.name })
    }
    function tileAt(index) {
        return index >= 0 && index < tiles.count ? tiles.itemAt(index) as PrintingTile : null
    }
    function moveCurrent(step) {
        if (tiles.count === 0)
            return
        currentIndex = Math.max(0, Math.min(tiles.count - 1,
                                            currentIndex < 0 ? 0 : currentIndex + step))
        const tile = tileAt(currentIndex)
        if (tile) {
            const top = tile.mapToItem(scroller.contentItem, 0, 0).y
            if (top < scroller.contentY)
                scroller.contentY = top - 8
            else if (top + tile.height > scroller.contentY + scroller.height)
                scroller.contentY = top + tile.height - scroller.height + 8
        }
    }

    objectName: "cardDetailScreen"
    color: Theme.surfaces.pageBackground
    focus: true
    // The keys work from the start and again after a page above this one closes.
    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    Keys.onUpPressed: moveCurrent(-1)
    Keys.onDownPressed: moveCurrent(1)
    Keys.onSpacePressed: tileAt(currentIndex)?.toggleOwned()
    Keys.onReturnPressed: tileAt(currentIndex)?.openAllocations()
    Keys.onEnterPressed: tileAt(currentIndex)?.openAllocations()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace) {
            Navigator.pop()
            event.accepted = true
        }
    }

    CardStatus {
        id: cardState
        card: page.card
    }
    CardDecks {
        id: cardDecks
        objectName: "cardDetailDecks"
        card: page.card
        watchHolding: true
    }
    Component {
        id: deckPicker
        AddToDeckMenu {}
    }
    // "Ajouter au deck…": the user's decks as a menu under the button; Ctrl+D opens it too.
    function pickDeck() {
        if (!cardDecks.offerDecks())
            return
        const picker = deckPicker.createObject(page, { decks: cardDecks }) as AddToDeckMenu
        picker.closed.connect(picker.destroy)
        picker.popup(addToDeck)
    }
    Shortcut {
        sequence: "Ctrl+D"
        enabled: page.visible
        onActivated: page.pickDeck()
    }
    Command {
        text: qsTr("Ajouter la carte à un deck…")
        shortcut: "Ctrl+D"
        pageCommand: true
        active: page.visible
        onTriggered: page.pickDeck()
    }

    TopBar {
        id: bar
        objectName: "cardDetailBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: page.card.name
        showBack: true
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
        actions: [
            IconButton {
                id: addToDeck
                objectName: "cardDetailAddToDeck"
                iconName: "style"
                iconColor: Theme.scheme.onSurfaceVariant
                toolTip: qsTr("Ajouter au deck… (Ctrl+D)")
                focusPolicy: Qt.TabFocus
                onClicked: page.pickDeck()
            },
            IconButton {
                objectName: "cardDetailWishlist"
                iconName: cardState.wished ? "favorite-fill" : "favorite"
                iconColor: cardState.wished ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
                toolTip: cardState.wished ? qsTr("Retirer de la wishlist") : qsTr("Ajouter à la wishlist")
                // Reached with Tab; a click leaves the keys with the page's printings.
                focusPolicy: Qt.TabFocus
                onClicked: cardState.toggleWished()
            }
        ]
    }

    Flickable {
        id: scroller
        objectName: "cardDetailScroller"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            width: Math.min(scroller.width, 720) - 32
            x: Math.round((scroller.width - width) / 2)
            y: 16
            spacing: 16

            Row {
                id: header
                width: parent.width
                spacing: 16

                Item {
                    id: headerPicture
                    objectName: "cardDetailImage"
                    visible: page.headerImage !== ""
                    width: visible ? 120 : 0
                    height: 167
                    // A Tab stop: Enter or Space shows the picture full screen.
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Voir en plein écran")
                    Keys.onReturnPressed: page.openPicture(page.headerImage)
                    Keys.onEnterPressed: page.openPicture(page.headerImage)
                    Keys.onSpacePressed: page.openPicture(page.headerImage)

                    Image {
                        id: picture
                        objectName: "cardDetailPicture"
                        anchors.fill: parent
                        source: cardState.pictureSource
                        asynchronous: true
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: 120
                        smooth: true
                        visible: status === Image.Ready
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: "#2A2A2A"
                        visible: picture.status !== Image.Ready
                        AppIcon {
                            anchors.centerIn: parent
                            visible: picture.status === Image.Error
                            name: "broken_image"
                            size: 32
                            color: "white"
                            opacity: 0.3
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -4
                        radius: 8 + 4
                        color: "transparent"
                        border.width: 4
                        border.color: page.color
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: page.openPicture(page.headerImage)
                    }
                    FocusRing {
                        radius: 10
                        visible: headerPicture.activeFocus
                    }
                }

                Column {
                    width: parent.width - (headerPicture.visible ? headerPicture.width + header.spacing : 0)
                    spacing: 4

                    Text {
                        objectName: "cardDetailName"
                        width: parent.width
                        text: page.card.name
                        wrapMode: Text.Wrap
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.titleLarge.pixelSize
                        font.weight: Font.Bold
                    }
                    Text {
                        width: parent.width
                        text: page.card.typeLine
                        wrapMode: Text.Wrap
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodySmall.pixelSize
                    }
                    Text {
                        objectName: "cardDetailInDecks"
                        width: parent.width
                        visible: text !== ""
                        wrapMode: Text.Wrap
                        textFormat: Text.StyledText
                        text: cardDecks.holdingText
                        linkColor: Theme.scheme.primary
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodySmall.pixelSize
                        onLinkActivated: link => Navigator.push("/decks/" + link)
                        HoverHandler {
                            cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }
                    Text {
                        objectName: "cardDetailManaCost"
                        visible: page.card.manaCost !== null && page.card.manaCost !== undefined
                        width: parent.width
                        text: visible ? page.card.manaCost : ""
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.bodySmall.pixelSize
                    }
                    Text {
                        objectName: "cardDetailPowerToughness"
                        readonly property bool known: page.card.power !== null
                                                      && page.card.power !== undefined
                                                      && page.card.toughness !== null
                                                      && page.card.toughness !== undefined
                        visible: known
                        text: known ? page.card.power + " / " + page.card.toughness : ""
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.bodyMedium.pixelSize
                        font.weight: Font.DemiBold
                    }
                    Row {
                        objectName: "cardDetailColors"
                        visible: page.card.colorIdentity.length > 0
                        topPadding: visible ? 4 : 0
                        spacing: 4
                        Repeater {
                            model: page.card.colorIdentity
                            delegate: Rectangle {
                                required property string modelData
                                width: 16
                                height: 16
                                radius: 8
                                color: CardDetailFormat.manaColor(modelData)
                                border.width: 1
                                border.color: Qt.rgba(1, 1, 1, 0.24)
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "cardDetailOracle"
                visible: page.card.oracleText !== null && page.card.oracleText !== undefined
                width: parent.width
                height: visible ? oracle.implicitHeight + 24 : 0
                radius: 12
                color: Theme.scheme.surfaceContainerLow
                Text {
                    id: oracle
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: parent.visible ? page.card.oracleText : ""
                    wrapMode: Text.Wrap
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    lineHeight: 1.3
                }
            }

            Text {
                objectName: "cardDetailPrintingsHeading"
                text: qsTr("Impressions (%1)").arg(printingList.rows.count)
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.Bold
            }

            Column {
                width: parent.width
                spacing: 8
                Repeater {
                    id: tiles
                    model: printingList.rows
                    delegate: PrintingTile {
                        required property int index
                        objectName: "printingTile" + index
                        width: body.width
                        card: page.card
                        current: page.activeFocus && index === page.currentIndex
                        onPictureClicked: imageUri => page.openPicture(imageUri)
                    }
                }
            }

            PriceHistoryPanel {
                width: parent.width
                printings: page.card.printings
                // The keyboard's printing, when one is chosen.
                chosen: Math.max(0, page.currentIndex)
            }
        }
    }
}

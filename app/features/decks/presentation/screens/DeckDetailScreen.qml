pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Decks
import Lumora.Models
import Lumora.Kit
import Lumora.Navigation

// One deck: the validation banner, its format and size, and its cards by section (commander,
// main deck, sideboard), each removable. F5 or Ctrl+R reloads the deck and its check; Tab walks
// the rows and Delete takes the focused one off.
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
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: viewModel.refresh()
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
        actions: IconButton {
            objectName: "deckRefresh"
            iconName: "refresh"
            iconColor: Theme.surfaces.topBarForeground
            toolTip: qsTr("Actualiser (F5)")
            onClicked: viewModel.refresh()
        }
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
        contentHeight: body.height + 96
        clip: true
        // Scrolls even when short, as a list that can always be pulled.
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            width: Math.min(scroller.width, 900) - 32
            x: Math.round((scroller.width - width) / 2)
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

            Repeater {
                model: viewModel.sections
                Column {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "deckSection" + index
                    width: body.width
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
                            objectName: "deckCard" + index
                            width: section.width
                            onRemoveAsked: viewModel.removeCard(entryRow.cardId,
                                                                section.modelData.sideboard)
                        }
                    }
                }
            }
        }
    }
}

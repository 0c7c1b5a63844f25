pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Decks
import Lumora.Kit

// Whether the deck keeps its format's rules and whether the collection holds all its cards: green
// when both hold, else each broken rule's sentence and the first names. Nothing when the check
// failed.
Item {
    id: banner

    required property DeckDetailViewModel viewModel
    readonly property color green: "#FF4CAF50"

    implicitHeight: viewModel.banner === DeckDetailViewModel.Checking ? 4
                  : viewModel.banner === DeckDetailViewModel.Complete ? complete.implicitHeight
                  : viewModel.banner === DeckDetailViewModel.Problems ? problems.implicitHeight
                  : 0
    visible: viewModel.banner !== DeckDetailViewModel.Hidden

    LinearProgress {
        width: parent.width
        height: 4
        indeterminate: true
        visible: banner.viewModel.banner === DeckDetailViewModel.Checking
    }

    Rectangle {
        id: complete
        objectName: "deckBannerComplete"
        width: parent.width
        implicitHeight: 52
        visible: banner.viewModel.banner === DeckDetailViewModel.Complete
        radius: 12
        color: Qt.rgba(banner.green.r, banner.green.g, banner.green.b, 0.15)
        border.width: 1
        border.color: Qt.rgba(banner.green.r, banner.green.g, banner.green.b, 0.4)
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "check_circle"
                color: banner.green
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Deck légal et complet dans la collection")
                color: banner.green
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
        }
    }

    Rectangle {
        id: problems
        objectName: "deckBannerProblems"
        width: parent.width
        implicitHeight: lines.implicitHeight + 24
        visible: banner.viewModel.banner === DeckDetailViewModel.Problems
        radius: 12
        color: Qt.rgba(Theme.scheme.errorContainer.r, Theme.scheme.errorContainer.g,
                       Theme.scheme.errorContainer.b, 0.3)
        border.width: 1
        border.color: Qt.rgba(Theme.scheme.error.r, Theme.scheme.error.g, Theme.scheme.error.b, 0.4)
        Column {
            id: lines
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 4
            Row {
                spacing: 12
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "warning"
                    color: Theme.scheme.error
                }
                Text {
                    objectName: "deckBannerSummary"
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.viewModel.bannerSummary
                    color: Theme.scheme.error
                    font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    font.weight: Font.DemiBold
                }
            }
            Repeater {
                model: banner.viewModel.bannerProblems
                Text {
                    required property string modelData
                    objectName: "deckBannerProblem"
                    width: lines.width
                    wrapMode: Text.Wrap
                    text: "• " + modelData
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
            }
            Text {
                objectName: "deckBannerIllegal"
                width: parent.width
                visible: text !== ""
                wrapMode: Text.Wrap
                text: banner.viewModel.bannerIllegal
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            Text {
                objectName: "deckBannerMissing"
                width: parent.width
                visible: text !== ""
                wrapMode: Text.Wrap
                text: banner.viewModel.bannerMissing
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
        }
    }
}

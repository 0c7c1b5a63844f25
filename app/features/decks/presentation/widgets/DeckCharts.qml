pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Decks
import Lumora.Kit

// A deck's figures beside its list: its value and what the missing cards cost, the mana curve of
// its spells, its colours and its card types, each as bars of copies.
Column {
    id: charts

    required property DeckDetailViewModel viewModel

    spacing: 16

    component Bars: Column {
        id: group
        property string title
        property var bars: []
        readonly property int largest: {
            let most = 1
            for (let i = 0; i < bars.length; ++i)
                most = Math.max(most, bars[i].count)
            return most
        }
        width: charts.width
        spacing: 4
        Text {
            text: group.title
            color: Theme.scheme.primary
            font.pixelSize: Theme.typography.labelLarge.pixelSize
            font.weight: Theme.typography.labelLarge.weight
        }
        Repeater {
            model: group.bars
            Item {
                id: bar
                required property var modelData
                width: group.width
                height: 20
                visible: bar.modelData.count > 0 || group.bars.length <= 8
                Text {
                    id: label
                    width: 112
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: bar.modelData.label
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.labelMedium.pixelSize
                }
                Rectangle {
                    anchors.left: label.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(2, (bar.width - label.width - 40) * bar.modelData.count / group.largest)
                    height: 12
                    radius: 3
                    color: bar.modelData.color !== undefined ? bar.modelData.color : Theme.scheme.primary
                    opacity: bar.modelData.count > 0 ? 1 : 0.25
                }
                Text {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.modelData.count
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.labelMedium.pixelSize
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: 2
        visible: charts.viewModel.valueText !== ""
        Text {
            objectName: "deckValue"
            text: charts.viewModel.valueText
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleMedium.pixelSize
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "deckMissingCost"
            width: parent.width
            wrapMode: Text.Wrap
            text: charts.viewModel.missingText
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        TonalButton {
            objectName: "deckWishMissing"
            visible: charts.viewModel.lacksCopies
            iconName: "bookmark"
            text: qsTr("Ajouter les manquantes à la wishlist")
            onClicked: charts.viewModel.wishMissing()
        }
    }
    Bars {
        objectName: "deckCurve"
        title: qsTr("Courbe de mana")
        bars: charts.viewModel.curve
    }
    Bars {
        objectName: "deckColours"
        title: qsTr("Couleurs")
        bars: charts.viewModel.colourCounts
    }
    Bars {
        objectName: "deckTypes"
        title: qsTr("Types de cartes")
        bars: charts.viewModel.typeCounts
    }
}

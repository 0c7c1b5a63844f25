pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Collection
import Lumora.Core
import Lumora.Kit

// A printing's price over time on the card detail: which printing (when the card has several),
// the period, the chart of its normal and foil prices, today's price with the day of the
// catalogue's prices, and a warning when those are more than a week old. Hovering the chart or
// moving along it with the arrow keys tells the day and its prices.
Rectangle {
    id: panel

    // The card's printings (PrintingModel values); the panel shows one of them.
    property var printings: []
    property int chosen: 0
    readonly property var printing: printings.length > 0 ? printings[Math.min(chosen, printings.length - 1)] : null
    readonly property var periods: [30, 90, 180, 365]

    objectName: "priceHistoryPanel"
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Theme.scheme.surfaceContainerLow

    PriceChartViewModel {
        id: history
        printingId: panel.printing ? panel.printing.id : 0
    }

    Column {
        id: content
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        Text {
            text: qsTr("Historique des prix")
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleMedium.pixelSize
            font.weight: Font.Bold
        }

        Flow {
            visible: panel.printings.length > 1
            width: parent.width
            spacing: 8
            Repeater {
                model: panel.printings.length > 1 ? panel.printings : []
                delegate: ChoiceChip {
                    required property var modelData
                    required property int index
                    objectName: "pricePrintingChip" + index
                    text: modelData.setCode.toUpperCase()
                          + (modelData.collectorNumber ? " · " + modelData.collectorNumber : "")
                    selected: index === panel.chosen
                    onClicked: panel.chosen = index
                }
            }
        }

        SegmentedButton {
            objectName: "pricePeriod"
            width: Math.min(parent.width, 360)
            segments: panel.periods.map(days => ({ text: qsTr("%1 j").arg(days),
                                                   objectName: "pricePeriod" + days }))
            currentIndex: panel.periods.indexOf(history.days)
            onActivated: index => history.days = panel.periods[index]
        }

        Item {
            width: parent.width
            height: 200

            Skeleton {
                anchors.fill: parent
                visible: history.state === PriceChartViewModel.Loading
            }
            ErrorBox {
                objectName: "priceHistoryError"
                width: parent.width
                visible: history.state === PriceChartViewModel.Error
                text: qsTr("L'historique des prix n'a pas pu être chargé. %1").arg(history.errorText)
                actionText: qsTr("Réessayer")
                onActionClicked: history.retry()
            }
            Text {
                objectName: "priceHistoryEmpty"
                anchors.centerIn: parent
                visible: history.state === PriceChartViewModel.Ready && !chart.hasValues
                text: qsTr("Aucun prix connu sur cette période.")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
            LineChart {
                id: chart
                objectName: "priceChart"
                anchors.fill: parent
                visible: history.state === PriceChartViewModel.Ready && hasValues
                labels: history.labels
                series: history.hasFoil
                        ? [{ name: qsTr("Normal"), color: Theme.scheme.primary, values: history.normalPrices },
                           { name: qsTr("Foil"), color: Theme.scheme.tertiary, values: history.foilPrices }]
                        : [{ name: qsTr("Normal"), color: Theme.scheme.primary, values: history.normalPrices }]
                gridColor: Theme.scheme.outline
                textColor: Theme.scheme.onSurfaceVariant
                markerColor: Theme.scheme.primary
                fontPixelSize: Theme.typography.bodySmall.pixelSize
                Accessible.role: Accessible.Chart
                Accessible.name: currentText.length > 0 ? currentText : qsTr("Historique des prix")
            }
        }

        // The chosen day, or the legend.
        Item {
            width: parent.width
            height: point.implicitHeight
            Text {
                id: point
                objectName: "priceChartPoint"
                width: parent.width
                elide: Text.ElideRight
                visible: chart.currentText.length > 0
                text: chart.currentText
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            Row {
                objectName: "priceChartLegend"
                visible: !point.visible && history.hasFoil
                spacing: 16
                Repeater {
                    model: chart.series
                    delegate: Row {
                        required property var modelData
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 3
                            radius: 1.5
                            color: parent.modelData.color
                        }
                        Text {
                            text: parent.modelData.name
                            color: Theme.scheme.onSurfaceVariant
                            font.pixelSize: Theme.typography.bodySmall.pixelSize
                        }
                    }
                }
            }
        }

        Row {
            spacing: 12
            Text {
                id: priceNow
                objectName: "priceNow"
                visible: text.length > 0
                text: panel.printing ? CardDetailFormat.priceText(panel.printing.priceEur) : ""
                color: Theme.scheme.primary
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "pricesDate"
                anchors.baseline: priceNow.baseline
                text: history.pricesDateText
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
        }
        Text {
            objectName: "pricesStale"
            visible: history.pricesStale
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("Ces prix datent de plus de %1 jours : le catalogue du serveur n'a pas été mis à jour depuis.").arg(7)
            color: Theme.scheme.error
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
    }
}

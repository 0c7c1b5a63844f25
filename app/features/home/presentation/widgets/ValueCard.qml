import QtQuick
import Lumora.Core
import Lumora.Kit

// The collection's value over the last days: its change over the last month and a chart that
// tells each day's value under the pointer or the arrow keys.
Rectangle {
    id: card

    property var labels: []
    property var points: []
    property string changeText
    // -1, 0 or 1: the change's direction.
    property int trend

    // A tap on the card (outside the chart) or its button: the month's gains and losses.
    signal openMovers()

    implicitHeight: content.implicitHeight + 32
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground

    TapHandler {
        onTapped: card.openMovers()
    }

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Item {
            width: parent.width
            height: title.implicitHeight
            Text {
                id: title
                text: qsTr("Valeur de la collection")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "homeValueChange"
                anchors.right: parent.right
                anchors.baseline: title.baseline
                text: card.changeText
                color: card.trend > 0 ? Theme.scheme.primary
                                      : card.trend < 0 ? Theme.scheme.error
                                                       : Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
                font.weight: Font.DemiBold
            }
        }
        LineChart {
            id: chart
            objectName: "homeValueChart"
            width: parent.width
            height: 150
            labels: card.labels
            series: [{ name: qsTr("Valeur"), color: Theme.scheme.primary, values: card.points }]
            gridColor: Theme.scheme.outline
            textColor: Theme.scheme.onSurfaceVariant
            markerColor: Theme.scheme.primary
            fontPixelSize: Theme.typography.bodySmall.pixelSize
            Accessible.role: Accessible.Chart
            Accessible.name: currentText.length > 0 ? currentText : qsTr("Valeur de la collection")
        }
        Item {
            width: parent.width
            height: Math.max(pointText.implicitHeight, moversButton.implicitHeight)
        Text {
            id: pointText
            objectName: "homeValuePoint"
            anchors.left: parent.left
            anchors.right: moversButton.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: chart.currentText.length > 0 ? chart.currentText
                                                : qsTr("Sur %1 jours").arg(card.points.length)
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        TextButton {
            id: moversButton
            objectName: "homeValueMovers"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Hausses et baisses")
            onClicked: card.openMovers()
        }
        }
    }
}

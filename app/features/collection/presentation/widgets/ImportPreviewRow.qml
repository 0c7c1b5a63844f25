pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Kit

// One entry of the import preview's table: its tick, line, picture, card, set, number, copies,
// details and what happens to it. Its texts are plain (a file's text is never markup), which
// also spares them the rich-text check as rows scroll in. A skipped line shows its text and why
// it is skipped; a line that could mean several printings offers them. The columns' widths come
// from the table.
Rectangle {
    id: row

    required property int index
    required property int line
    required property string linesText
    required property string raw
    required property string status
    required property string reason
    required property int quantity
    required property string finish
    required property string condition
    required property string language
    required property string price
    required property string details
    required property string name
    required property string setCode
    required property string setName
    required property string collectorNumber
    required property string imageUrl
    required property bool newestPrinting
    required property int candidateCount
    required property bool included
    required property bool chosen

    // The table's column layout: { check, line, thumb, set, number, quantity, details, status }.
    property var columns
    property bool current: false

    readonly property bool skipped: status === "skipped"
    readonly property color mutedColor: Theme.scheme.onSurfaceVariant

    signal toggled()
    signal chooseAsked(Item anchor)
    signal pressed()

    implicitHeight: 40
    color: current ? Theme.scheme.secondaryContainer
                   : (index % 2 ? Theme.scheme.surfaceContainerLow : "transparent")
    Accessible.role: Accessible.Row
    Accessible.name: skipped ? raw + " — " + reason : quantity + " " + name

    MouseArea {
        anchors.fill: parent
        onClicked: {
            row.pressed()
            if (!row.skipped)
                row.toggled()
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 0

        Item {
            width: row.columns.check
            height: parent.height
            AppIcon {
                objectName: "previewTick" + row.index
                anchors.centerIn: parent
                visible: !row.skipped
                name: row.included ? "check_box" : "check_box_outline_blank"
                size: 20
                color: row.included ? Theme.scheme.primary : row.mutedColor
            }
        }
        Text {
            textFormat: Text.PlainText
            width: row.columns.line
            anchors.verticalCenter: parent.verticalCenter
            text: row.linesText
            elide: Text.ElideRight
            color: row.mutedColor
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Item {
            width: row.columns.thumb
            height: parent.height
            visible: width > 0
            CardImage {
                anchors.centerIn: parent
                width: 24
                height: 34
                radius: 2
                visible: !row.skipped
                source: row.imageUrl
            }
        }
        Text {
            textFormat: Text.PlainText
            width: row.columns.name
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 4
            objectName: "previewName" + row.index
            text: row.skipped ? row.raw : row.name
            elide: Text.ElideRight
            color: row.skipped ? row.mutedColor : Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        Text {
            textFormat: Text.PlainText
            width: row.columns.set
            anchors.verticalCenter: parent.verticalCenter
            text: row.setCode
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Text {
            textFormat: Text.PlainText
            width: row.columns.number
            anchors.verticalCenter: parent.verticalCenter
            text: row.collectorNumber
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Text {
            textFormat: Text.PlainText
            width: row.columns.quantity
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            rightPadding: 12
            text: row.quantity > 0 ? row.quantity : ""
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        Text {
            textFormat: Text.PlainText
            width: row.columns.details
            anchors.verticalCenter: parent.verticalCenter
            text: row.details
            elide: Text.ElideRight
            color: row.finish !== "" ? Theme.scheme.tertiary : row.mutedColor
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Item {
            width: row.columns.status
            height: parent.height

            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: row.skipped
                text: row.reason
                elide: Text.ElideRight
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                visible: !row.skipped
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.status === "ambiguous" ? qsTr("À choisir")
                          : row.chosen ? qsTr("Choisie")
                          : row.newestPrinting ? qsTr("La plus récente")
                          : qsTr("Reconnue")
                    color: row.status === "ambiguous" ? Theme.scheme.tertiary : row.mutedColor
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
                // Made only on the rows that offer a choice: a button on each of 100,000 rows
                // would slow the scrolling. Loaded by address: a row is a delegate, and a bound
                // inline component cannot be made from its context.
                Loader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: row.candidateCount > 1
                    source: "qrc:/Lumora/Kit/TextButton.qml"
                    onLoaded: {
                        const button = item as TextButton
                        button.objectName = Qt.binding(() => "previewChoose" + row.index)
                        button.minimumHeight = 28
                        button.text = Qt.binding(() => qsTr("Changer (%1)").arg(row.candidateCount))
                        button.clicked.connect(() => {
                            row.pressed()
                            row.chooseAsked(button)
                        })
                    }
                }
            }
        }
    }
}

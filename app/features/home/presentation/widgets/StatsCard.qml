import QtQuick
import Lumora.Core
import Lumora.Kit

// The collection at a glance: owned of total, estimated value, completion bar, and what the
// copies bought cost against what they are worth today.
Rectangle {
    id: card

    property string ownedText
    property string valueText
    property string completionText
    property string purchaseText
    property real completion

    implicitHeight: content.implicitHeight + 32
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(owned.implicitHeight, value.implicitHeight)

            Column {
                id: owned
                anchors.left: parent.left
                spacing: 2
                Text {
                    objectName: "homeOwnedCount"
                    text: card.ownedText
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.headlineMedium.pixelSize
                    font.weight: Font.Bold
                }
                Text {
                    text: qsTr("cartes possédées")
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
            }
            Column {
                id: value
                anchors.right: parent.right
                anchors.bottom: owned.bottom
                spacing: 2
                Text {
                    objectName: "homeValue"
                    anchors.right: parent.right
                    text: card.valueText
                    color: Theme.scheme.primary
                    font.pixelSize: Theme.typography.titleLarge.pixelSize
                    font.weight: Font.DemiBold
                }
                Text {
                    anchors.right: parent.right
                    text: qsTr("valeur estimée")
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
            }
        }

        LinearProgress {
            objectName: "homeCompletionBar"
            width: parent.width
            height: 6
            value: card.completion
            color: Theme.scheme.surfaceContainerHighest
        }
        Text {
            objectName: "homeCompletion"
            text: card.completionText
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Text {
            objectName: "homePurchases"
            visible: text !== ""
            text: card.purchaseText
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
    }
}

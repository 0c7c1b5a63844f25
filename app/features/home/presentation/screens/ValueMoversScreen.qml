pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Home
import Lumora.Kit
import Lumora.Navigation

// The cards of the collection whose copies gained or lost the most over the last month, ten of
// each, with their worth then and now. Backspace or Alt+Left goes back.
Rectangle {
    id: page

    objectName: "valueMoversScreen"
    color: Theme.surfaces.pageBackground
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace) {
            Navigator.pop()
            event.accepted = true
        }
    }

    ValueMoversViewModel { id: viewModel }

    component MoverList: Column {
        id: list
        property string title
        property var rows: []
        property string emptyText
        property string rowPrefix
        spacing: 8

        Text {
            text: list.title
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.titleMedium.pixelSize
            font.weight: Font.Bold
        }
        Text {
            visible: list.rows.length === 0
            text: list.emptyText
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        Repeater {
            model: list.rows
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: list.rowPrefix + index
                width: list.width
                height: 60
                radius: 12
                color: Theme.surfaces.cardBackground
                Column {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: change.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.modelData.name
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.bodyLarge.pixelSize
                        font.weight: Font.DemiBold
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.modelData.detail + "   " + row.modelData.valuesText
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodySmall.pixelSize
                    }
                }
                Text {
                    id: change
                    objectName: row.objectName + "Change"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.changeText
                    color: row.modelData.gain ? Theme.scheme.primary : Theme.scheme.error
                    font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    TopBar {
        id: bar
        objectName: "valueMoversBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Variations du mois")
        showBack: true
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            width: Math.min(scroller.width, 900) - 32
            x: Math.round((scroller.width - width) / 2)
            y: 16
            spacing: 16

            Text {
                objectName: "valueMoversSince"
                text: viewModel.sinceText
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
            Skeleton {
                width: parent.width
                height: 240
                radius: 12
                visible: viewModel.state === ValueMoversViewModel.Loading
            }
            ErrorBox {
                objectName: "valueMoversError"
                width: parent.width
                visible: viewModel.state === ValueMoversViewModel.Error
                text: qsTr("Les variations n'ont pas pu être chargées. %1").arg(viewModel.errorText)
                actionText: qsTr("Réessayer")
                onActionClicked: viewModel.retry()
            }
            MoverList {
                width: parent.width
                visible: viewModel.state === ValueMoversViewModel.Ready
                title: qsTr("Plus fortes hausses")
                rows: viewModel.gains
                emptyText: qsTr("Aucune carte n'a pris de valeur ce mois-ci.")
                rowPrefix: "moverGain"
            }
            MoverList {
                width: parent.width
                visible: viewModel.state === ValueMoversViewModel.Ready
                title: qsTr("Plus fortes baisses")
                rows: viewModel.losses
                emptyText: qsTr("Aucune carte n'a perdu de valeur ce mois-ci.")
                rowPrefix: "moverLoss"
            }
        }
    }
}

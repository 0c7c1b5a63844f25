pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Home
import Lumora.Kit
import Lumora.Navigation

// The landing page: the collection's statistics, the goals with their progress, the last cards
// added and shortcuts to the other tabs. F5 or Ctrl+R refreshes; Ctrl+N creates a goal.
FocusScope {
    id: page

    function openGoalForm(goal) {
        Navigator.pushPage("qrc:/Lumora/Goals/GoalFormScreen.qml", { goal: goal })
    }
    function confirmDeleteGoal(goal) {
        const dialog = deleteDialog.createObject(page, { text: goal.name }) as ConfirmDialog
        dialog.answered.connect(yes => {
            if (yes)
                viewModel.deleteGoal(goal.id)
            dialog.destroy()
        })
        dialog.open()
    }

    objectName: "homeScreen"
    focus: true
    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    HomeViewModel {
        id: viewModel
        objectName: "homeViewModel"
    }

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: page.visible
        onActivated: viewModel.refresh()
    }
    Shortcut {
        sequence: "Ctrl+N"
        enabled: page.visible
        onActivated: page.openGoalForm(null)
    }

    // The page's commands in the command palette (their keys are the shortcuts above).
    Command {
        text: qsTr("Actualiser l'accueil")
        shortcut: "F5"
        pageCommand: true
        active: page.visible
        onTriggered: viewModel.refresh()
    }

    Component {
        id: deleteDialog
        ConfirmDialog {
            objectName: "deleteGoalDialog"
            title: qsTr("Supprimer cet objectif ?")
            noText: qsTr("Annuler")
            yesText: qsTr("Supprimer")
            yesColor: Theme.scheme.error
            yesTextColor: Theme.scheme.onError
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaces.pageBackground
    }

    Flickable {
        id: scroller
        objectName: "homeScroller"
        anchors.fill: parent
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: body
            width: Math.min(scroller.width, 900) - 32
            x: Math.round((scroller.width - width) / 2)
            y: 16
            spacing: 8

            Item {
                width: parent.width
                height: 56
                Text {
                    anchors.left: parent.left
                    anchors.right: headerActions.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Lumora"
                    elide: Text.ElideRight
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.headlineMedium.pixelSize
                    font.weight: Font.Bold
                }
                Row {
                    id: headerActions
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    IconButton {
                        objectName: "homeRefresh"
                        iconName: "refresh"
                        toolTip: qsTr("Actualiser (F5)")
                        onClicked: viewModel.refresh()
                    }
                    IconButton {
                        objectName: "homeSettings"
                        iconName: "settings"
                        toolTip: qsTr("Paramètres")
                        onClicked: Navigator.push("/settings")
                    }
                }
            }

            Skeleton {
                objectName: "homeStatsSkeleton"
                width: parent.width
                height: 112
                radius: Theme.cardRadius
                visible: viewModel.stats === HomeViewModel.Loading
            }
            StatsCard {
                objectName: "homeStats"
                width: parent.width
                visible: viewModel.stats === HomeViewModel.Ready
                ownedText: viewModel.ownedText
                valueText: viewModel.valueText
                completionText: viewModel.completionText
                purchaseText: viewModel.purchaseText
                completion: viewModel.completion
            }
            ValueCard {
                objectName: "homeValueCard"
                width: parent.width
                visible: viewModel.valueHistory === HomeViewModel.Ready
                labels: viewModel.valueLabels
                points: viewModel.valuePoints
                changeText: viewModel.valueChangeText
                trend: viewModel.valueTrend
                onOpenMovers: Navigator.pushPage("qrc:/Lumora/Home/ValueMoversScreen.qml", {})
            }

            Item {
                width: parent.width
                height: 48
                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Objectifs")
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.titleMedium.pixelSize
                    font.weight: Font.Bold
                }
                IconButton {
                    objectName: "homeNewGoal"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "add_circle"
                    toolTip: qsTr("Nouvel objectif")
                    onClicked: page.openGoalForm(null)
                }
            }
            Skeleton {
                objectName: "homeGoalsSkeleton"
                width: parent.width
                height: 80
                radius: Theme.cardRadius
                visible: viewModel.goals === HomeViewModel.Loading
            }
            Text {
                objectName: "homeGoalsError"
                visible: viewModel.goals === HomeViewModel.Error
                text: qsTr("Impossible de charger les objectifs")
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
            EmptyHint {
                objectName: "homeGoalsEmpty"
                width: parent.width
                visible: viewModel.goals === HomeViewModel.Empty
                iconName: "flag"
                text: qsTr("Aucun objectif — créez-en un avec le bouton +")
            }
            Column {
                objectName: "homeGoals"
                width: parent.width
                spacing: 8
                visible: viewModel.goals === HomeViewModel.Ready
                Repeater {
                    model: viewModel.goalItems
                    GoalTile {
                        required property var modelData
                        required property int index
                        objectName: "goalTile" + index
                        width: parent.width
                        goal: modelData
                        onEditAsked: page.openGoalForm(modelData)
                        onDeleteAsked: page.confirmDeleteGoal(modelData)
                    }
                }
            }

            SectionTitle {
                width: parent.width
                text: qsTr("Derniers ajouts")
                hasAction: true
                onAction: Navigator.go("/collection")
            }
            Skeleton {
                objectName: "homeRecentSkeleton"
                width: parent.width
                height: 120
                radius: Theme.cardRadius
                visible: viewModel.recent === HomeViewModel.Loading
            }
            Text {
                objectName: "homeRecentError"
                visible: viewModel.recent === HomeViewModel.Error
                text: qsTr("Impossible de charger les ajouts récents")
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
            EmptyHint {
                objectName: "homeRecentEmpty"
                width: parent.width
                visible: viewModel.recent === HomeViewModel.Empty
                iconName: "inbox"
                text: qsTr("Votre collection est vide")
            }
            RecentCards {
                objectName: "homeRecent"
                width: parent.width
                height: 140
                visible: viewModel.recent === HomeViewModel.Ready
                model: viewModel.recentCards
                onOpenCard: card => Navigator.push("/collection/detail", card)
            }

            SectionTitle {
                width: parent.width
                text: qsTr("Accès rapide")
            }
            Row {
                id: shortcuts
                width: parent.width
                spacing: 12
                readonly property real chipWidth: (width - 2 * spacing) / 3
                ShortcutChip {
                    objectName: "homeShortcutSearch"
                    width: shortcuts.chipWidth
                    iconName: "search"
                    label: qsTr("Rechercher")
                    color: Theme.scheme.primaryContainer
                    onActivated: Navigator.go("/search")
                }
                ShortcutChip {
                    objectName: "homeShortcutWishlist"
                    width: shortcuts.chipWidth
                    iconName: "bookmark"
                    label: qsTr("Wishlist")
                    color: Theme.scheme.secondaryContainer
                    onActivated: Navigator.go("/wishlist")
                }
                ShortcutChip {
                    objectName: "homeShortcutDecks"
                    width: shortcuts.chipWidth
                    iconName: "style"
                    label: qsTr("Decks")
                    color: Theme.scheme.tertiaryContainer
                    onActivated: Navigator.go("/decks")
                }
            }
        }
    }
}

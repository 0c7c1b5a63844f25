pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Goals
import Lumora.Kit
import Lumora.Navigation

// Creates a goal or edits one: its name and description, the criteria it counts, and a live
// count of the catalogue cards they match. Ctrl+S saves; Escape closes without saving.
FocusScope {
    id: page

    // The goal to edit (a goalModel), or null for a new one.
    property var goal: null

    objectName: "goalFormScreen"
    focus: true
    Component.onCompleted: {
        viewModel.startWith(page.goal)
        nameField.text = viewModel.initialName
        descriptionField.text = viewModel.initialDescription
        typeField.text = viewModel.typeContains
        if (viewModel.editing)
            page.forceActiveFocus()
        else
            nameField.forceActiveFocus()
    }

    Keys.onEscapePressed: Navigator.pop()

    GoalFormViewModel {
        id: viewModel
        objectName: "goalFormViewModel"
        onSaved: Navigator.pop()
    }

    Shortcut {
        sequence: "Ctrl+S"
        enabled: page.visible && !viewModel.submitting
        onActivated: viewModel.save(nameField.text, descriptionField.text)
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaces.pageBackground
    }

    TopBar {
        id: bar
        objectName: "goalFormBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: viewModel.title
        showBack: true
        backIcon: "close"
        backToolTip: qsTr("Fermer")
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
        actions: Item {
            width: saveButton.width + 12
            height: saveButton.height
            TextButton {
                id: saveButton
                objectName: "goalFormSave"
                text: viewModel.submitting ? "" : qsTr("Enregistrer")
                busy: viewModel.submitting
                enabled: !viewModel.submitting
                onClicked: viewModel.save(nameField.text, descriptionField.text)
            }
        }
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
            width: Math.min(scroller.width, 640) - 32
            x: Math.round((scroller.width - width) / 2)
            y: 16
            spacing: 12

            FilledTextField {
                id: nameField
                objectName: "goalName"
                width: parent.width
                label: qsTr("Nom")
                KeyNavigation.tab: descriptionField
            }
            FilledTextField {
                id: descriptionField
                objectName: "goalDescription"
                width: parent.width
                label: qsTr("Description (optionnel)")
            }

            Text {
                topPadding: 8
                text: qsTr("Filtre")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
                font.weight: Font.Bold
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: qsTr("Le suivi se calcule automatiquement à partir des cartes qui correspondent à ces critères — pas besoin d'ajouter les cartes à la main.")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            FilledTextField {
                id: typeField
                objectName: "goalType"
                width: parent.width
                label: qsTr("Type contient (ex: Dragon)")
                onEdited: text => viewModel.setTypeContains(text)
            }

            Text {
                text: qsTr("Couleurs")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleSmall.pixelSize
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: viewModel.colorOptions
                    FilterChip {
                        required property var modelData
                        objectName: "goalColor_" + modelData.key
                        text: modelData.label
                        discColor: modelData.color
                        autoToggle: false
                        showCheckmark: false
                        selected: viewModel.colors.indexOf(modelData.key) >= 0
                        onClicked: viewModel.toggleColor(modelData.key)
                    }
                }
            }

            Text {
                text: qsTr("Rareté")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleSmall.pixelSize
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: viewModel.rarityOptions
                    ChoiceChip {
                        required property var modelData
                        objectName: "goalRarity_" + modelData.key
                        text: modelData.label
                        selected: viewModel.rarity === modelData.key
                        onClicked: viewModel.chooseRarity(modelData.key)
                    }
                }
            }

            Text {
                text: qsTr("Format légal")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleSmall.pixelSize
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: viewModel.formatOptions
                    ChoiceChip {
                        required property var modelData
                        objectName: "goalFormat_" + modelData.key
                        text: modelData.label
                        selected: viewModel.format === modelData.key
                        onClicked: viewModel.chooseFormat(modelData.key)
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 56
                radius: Theme.cardRadius
                color: Theme.scheme.surfaceContainerHigh
                Row {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "filter_list"
                        color: Theme.scheme.primary
                    }
                    Text {
                        objectName: "goalPreview"
                        anchors.verticalCenter: parent.verticalCenter
                        text: viewModel.previewText
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.bodyMedium.pixelSize
                        font.weight: viewModel.previewLoading ? Font.Normal : Font.DemiBold
                    }
                }
            }

            Text {
                objectName: "goalFormError"
                width: parent.width
                visible: viewModel.errorText !== ""
                wrapMode: Text.Wrap
                text: viewModel.errorText
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
        }
    }
}

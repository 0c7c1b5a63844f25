pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.CardList
import Lumora.Core
import Lumora.Kit

// The filter sheet of a card list: colours, rarity, legal format, order and a price range. Every
// choice changes the list's filter at once (the list behind reloads while the sheet is open);
// "Appliquer" only closes the sheet, "Réinitialiser tout" puts the list's starting filter back.
BottomSheet {
    id: sheet

    property alias target: sheetModel.target

    objectName: "cardFilterSheet"
    maxHeightFraction: 0.85

    CardFilterSheetModel { id: sheetModel }

    component SectionTitle: Text {
        topPadding: 12
        bottomPadding: 8
        color: Theme.scheme.onSurface
        font.pixelSize: Theme.typography.labelLarge.pixelSize
        font.weight: Theme.typography.labelLarge.weight
    }

    Flickable {
        id: scroller
        width: parent.width
        height: parent.height
        implicitHeight: contentHeight
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ResponsiveCenter {
            maxWidth: 480
            height: content.implicitHeight

            Column {
                id: content
                width: parent.width
                leftPadding: 24
                rightPadding: 24
                spacing: 0

                readonly property real innerWidth: width - leftPadding - rightPadding

                SectionTitle { text: qsTr("Couleurs") }
                Flow {
                    width: content.innerWidth
                    spacing: 8
                    Repeater {
                        model: sheetModel.colorOptions
                        FilterChip {
                            required property var modelData
                            objectName: "colorChip_" + modelData.key
                            text: modelData.label
                            discColor: modelData.color
                            autoToggle: false
                            showCheckmark: false
                            selected: sheetModel.colors.indexOf(modelData.key) >= 0
                            onClicked: sheetModel.toggleColor(modelData.key)
                        }
                    }
                }

                SectionTitle { text: qsTr("Rareté") }
                Flow {
                    width: content.innerWidth
                    spacing: 8
                    Repeater {
                        model: sheetModel.rarityOptions
                        ChoiceChip {
                            required property var modelData
                            objectName: "rarityChip_" + modelData.key
                            text: modelData.label
                            selected: sheetModel.rarity === modelData.key
                            onClicked: sheetModel.toggleRarity(modelData.key)
                        }
                    }
                }

                SectionTitle { text: qsTr("Format légal") }
                Flow {
                    width: content.innerWidth
                    spacing: 8
                    Repeater {
                        model: sheetModel.formatOptions
                        ChoiceChip {
                            required property var modelData
                            objectName: "formatChip_" + modelData.key
                            text: modelData.label
                            selected: sheetModel.formatLegal === modelData.key
                            onClicked: sheetModel.toggleFormat(modelData.key)
                        }
                    }
                }

                SectionTitle {
                    visible: sheetModel.offersDigital
                    text: qsTr("Cartes numériques")
                }
                FilterChip {
                    objectName: "filterIncludeDigital"
                    visible: sheetModel.offersDigital
                    text: qsTr("Inclure les cartes numériques")
                    autoToggle: false
                    selected: sheetModel.includeDigital
                    onToggled: sheetModel.toggleDigital()
                }

                SectionTitle { text: qsTr("Trier par") }
                Flow {
                    width: content.innerWidth
                    spacing: 8
                    Repeater {
                        model: sheetModel.sortOptions
                        ChoiceChip {
                            required property var modelData
                            objectName: "sortChip_" + modelData.key
                            text: modelData.label
                            selected: sheetModel.sort === modelData.key
                            onClicked: sheetModel.chooseSort(modelData.key)
                        }
                    }
                }

                Item { width: 1; height: 12 }
                Row {
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Ordre : ")
                        color: Theme.scheme.onSurface
                        font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    }
                    Repeater {
                        model: sheetModel.directionOptions
                        ChoiceChip {
                            required property var modelData
                            objectName: "directionChip_" + modelData.key
                            text: modelData.label
                            selected: sheetModel.direction === modelData.key
                            onClicked: sheetModel.chooseDirection(modelData.key)
                        }
                    }
                }

                SectionTitle { text: qsTr("Prix (€)") }
                Row {
                    spacing: 12
                    FilledTextField {
                        id: minField
                        objectName: "priceMinField"
                        width: (content.innerWidth - 12 * 2 - dash.width) / 2
                        dense: true
                        placeholderText: qsTr("Min")
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: sheetModel.initialPriceMin
                        onEdited: (text) => sheetModel.editPriceMin(text)
                    }
                    Text {
                        id: dash
                        anchors.verticalCenter: parent.verticalCenter
                        text: "—"
                        color: Theme.scheme.onSurfaceVariant
                    }
                    FilledTextField {
                        id: maxField
                        objectName: "priceMaxField"
                        width: minField.width
                        dense: true
                        placeholderText: qsTr("Max")
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: sheetModel.initialPriceMax
                        onEdited: (text) => sheetModel.editPriceMax(text)
                    }
                }
                Item { width: 1; height: 8 }
            }
        }
    }

    actions: ResponsiveCenter {
        maxWidth: 480
        height: buttons.height

        Row {
            id: buttons
            x: 24
            spacing: 12
            readonly property real buttonWidth: (parent.width - 48 - spacing) / 2
            OutlinedButton {
                objectName: "filterResetButton"
                width: buttons.buttonWidth
                text: qsTr("Réinitialiser tout")
                onClicked: {
                    minField.text = ""
                    maxField.text = ""
                    sheetModel.resetAll()
                    sheet.close()
                }
            }
            FilledButton {
                objectName: "filterApplyButton"
                width: buttons.buttonWidth
                text: qsTr("Appliquer")
                onClicked: sheet.close()
            }
        }
    }
}

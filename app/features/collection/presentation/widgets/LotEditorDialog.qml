pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Collection
import Lumora.Core
import Lumora.Kit

// The details of one lot of copies: finish, condition, language and purchase price, saved
// together with "Enregistrer". Escape, "Annuler" or a tap outside leave the lot as it was.
T.Popup {
    id: dialog

    required property CopiesEditorModel editor
    // The lot as the list shows it: {id, quantity, text, finish, condition, language, price}.
    property var lot: ({})

    property string finish: lot.finish ?? "nonfoil"
    property string condition: lot.condition ?? ""
    property string language: lot.language ?? ""

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(480, Math.max(300, parent.width - 48)) : 360
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    onOpened: priceField.forceActiveFocus()

    Connections {
        target: dialog.editor
        function onSaved() { dialog.close() }
    }

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }
    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        Text {
            id: title
            Layout.fillWidth: true
            text: qsTr("%n exemplaire(s)", "", dialog.lot.quantity ?? 0)
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }

        Text {
            text: qsTr("Finition")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelLarge.pixelSize
        }
        SegmentedButton {
            objectName: "lotFinish"
            Layout.fillWidth: true
            segments: dialog.editor.finishEntries
            currentIndex: dialog.editor.finishIndex(dialog.finish)
            onActivated: index => dialog.finish = dialog.editor.finishEntries[index].value
        }

        Text {
            text: qsTr("État")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelLarge.pixelSize
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: dialog.editor.conditionEntries
                delegate: ChoiceChip {
                    required property var modelData
                    required property int index
                    objectName: "lotCondition" + index
                    text: modelData.text
                    selected: dialog.condition === modelData.value
                    onClicked: dialog.condition = modelData.value
                }
            }
        }

        Text {
            text: qsTr("Langue")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelLarge.pixelSize
        }
        OutlinedButton {
            id: languageButton
            objectName: "lotLanguage"
            iconName: "translate"
            text: dialog.editor.languageText(dialog.language)
            onClicked: languageMenu.popup(languageButton)
        }
        MenuPopup {
            id: languageMenu
            entries: dialog.editor.languageEntries
            onChosen: value => dialog.language = value
        }

        FilledTextField {
            id: priceField
            objectName: "lotPrice"
            Layout.fillWidth: true
            label: qsTr("Prix d'achat (€)")
            text: dialog.lot.price ?? ""
            onAccepted: save.clicked()
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 8
            TextButton {
                objectName: "lotCancel"
                text: qsTr("Annuler")
                onClicked: dialog.close()
            }
            FilledButton {
                id: save
                objectName: "lotSave"
                fillsWidth: false
                text: qsTr("Enregistrer")
                busy: dialog.editor.saving
                enabled: !dialog.editor.saving
                onClicked: dialog.editor.save(dialog.lot.id, dialog.finish, dialog.condition,
                                              dialog.language, priceField.text)
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Collection
import Lumora.Core
import Lumora.Kit

// How the owned copies of one printing are spread: "Non rangées" and one row per sub-collection,
// each count saved as soon as it is entered. `finished` hands back the distribution when the
// sheet is closed with "Terminé", and null when it is dismissed any other way.
BottomSheet {
    id: sheet

    property alias printing: sheetModel.printing
    property alias allocations: sheetModel.allocations

    property var _result: null

    signal finished(var result)

    function editQuantity(id, name) {
        if (sheetModel.rowSaving(id))
            return // its count shows again once saved
        const dialog = quantityDialog.createObject(sheet.contentItem, {
            title: name,
            text: String(sheetModel.quantityOf(id))
        }) as TextInputDialog
        dialog.finished.connect(answer => {
            sheetModel.submitQuantity(id, name, answer)
            dialog.destroy()
        })
        dialog.open()
    }
    function createAndEdit() {
        const dialog = createDialog.createObject(sheet.contentItem) as TextInputDialog
        dialog.finished.connect(answer => {
            sheetModel.submitNewSubCollection(answer)
            dialog.destroy()
        })
        dialog.open()
    }

    objectName: "allocationsSheet"
    maxHeightFraction: 0.9
    cornerRadius: 16
    onClosed: {
        sheetModel.markClosed()
        finished(_result)
    }

    CopiesEditorModel {
        id: copies
        objectName: "copiesEditorModel"
        printing: sheet.printing
    }
    Component {
        id: lotEditor
        LotEditorDialog {
            objectName: "lotEditorDialog"
            editor: copies
        }
    }
    function editLot(lot) {
        const dialog = lotEditor.createObject(sheet.contentItem, { lot: lot }) as LotEditorDialog
        dialog.closed.connect(() => dialog.destroy())
        dialog.open()
    }

    AllocationsSheetModel {
        id: sheetModel
        objectName: "allocationsSheetModel"
        onEditRequested: (id, name) => sheet.editQuantity(id, name)
    }

    Component {
        id: quantityDialog
        TextInputDialog {
            objectName: "quantityDialog"
            label: qsTr("Nombre d'exemplaires")
            confirmText: qsTr("Enregistrer")
            digitsOnly: true
        }
    }
    Component {
        id: createDialog
        TextInputDialog {
            objectName: "createSubCollectionDialog"
            title: qsTr("Nouvelle sous-collection")
            label: qsTr("Nom")
            confirmText: qsTr("Créer")
        }
    }

    Flickable {
        width: parent.width
        height: parent.height
        implicitHeight: contentHeight
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: Math.min(parent.width, 480)
            x: Math.round((parent.width - width) / 2)

            Item {
                width: parent.width
                height: 40
                Text {
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Répartition")
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.titleMedium.pixelSize
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "allocationsTotal"
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("%1 au total").arg(sheetModel.total)
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.typography.bodySmall.pixelSize
                }
            }

            AllocationRow {
                objectName: "allocationUnassigned"
                width: parent.width
                iconName: "inventory_2"
                title: qsTr("Non rangées")
                quantity: sheetModel.unassignedQuantity
                saving: sheetModel.unassignedSaving
                onActivated: sheet.editQuantity(null, qsTr("Non rangées"))
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.scheme.outlineVariant
            }

            Repeater {
                model: sheetModel.listState === AllocationsSheetModel.Data ? sheetModel.rows : []
                delegate: AllocationRow {
                    required property var modelData
                    objectName: "allocationRow_" + modelData.name
                    width: content.width
                    iconName: "folder"
                    iconColor: Theme.scheme.primary
                    title: modelData.name
                    quantity: modelData.quantity
                    saving: modelData.saving
                    onActivated: sheet.editQuantity(modelData.id, modelData.name)
                }
            }
            Item {
                width: parent.width
                height: 64
                visible: sheetModel.listState === AllocationsSheetModel.Loading
                CircularProgress {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                }
            }
            Column {
                objectName: "allocationsListError"
                width: parent.width
                visible: sheetModel.listState === AllocationsSheetModel.Error
                topPadding: 12
                bottomPadding: 8
                spacing: 4
                Text {
                    x: 24
                    width: parent.width - 48
                    text: sheetModel.listError
                    wrapMode: Text.Wrap
                    color: Theme.scheme.error
                    font.pixelSize: Theme.typography.bodyMedium.pixelSize
                }
                TextButton {
                    objectName: "allocationsRetry"
                    x: 12
                    text: qsTr("Réessayer")
                    iconName: "refresh"
                    onClicked: sheetModel.retryList()
                }
            }

            // The copies by lot: what tells them apart (finish, condition, language, price),
            // each changed in the lot editor.
            Item {
                width: parent.width
                height: 40
                visible: copies.lots.length > 0
                Text {
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Exemplaires")
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.titleMedium.pixelSize
                    font.weight: Font.Bold
                }
            }
            Repeater {
                model: copies.lots
                delegate: AllocationRow {
                    required property var modelData
                    required property int index
                    objectName: "lotRow" + index
                    width: content.width
                    iconName: "edit"
                    iconColor: Theme.scheme.primary
                    title: modelData.text
                    showCount: false
                    onActivated: sheet.editLot(modelData)
                }
            }
            Text {
                x: 24
                width: parent.width - 48
                visible: copies.errorText !== ""
                text: copies.errorText
                wrapMode: Text.Wrap
                color: Theme.scheme.error
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.scheme.outlineVariant
            }
            AllocationRow {
                objectName: "allocationCreate"
                width: parent.width
                iconName: "add"
                iconColor: Theme.scheme.primary
                title: qsTr("Créer une nouvelle sous-collection")
                titleColor: Theme.scheme.primary
                showCount: false
                onActivated: sheet.createAndEdit()
            }
        }
    }

    actions: Item {
        width: parent.width
        height: done.height
        FilledButton {
            id: done
            objectName: "allocationsDone"
            width: Math.min(parent.width, 480) - 48
            x: Math.round((parent.width - width) / 2)
            text: qsTr("Terminé")
            onClicked: {
                sheet._result = sheetModel.resultList()
                sheet.close()
            }
        }
    }
}

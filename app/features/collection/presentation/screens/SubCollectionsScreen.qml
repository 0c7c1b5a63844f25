pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The user's sub-collections: create, rename, delete, and choose one to see only its cards in
// the collection list.
Rectangle {
    id: page

    function showCreateDialog() {
        const dialog = createDialog.createObject(page) as TextInputDialog
        dialog.submitted.connect(text => {
            if (viewModel.create(text))
                dialog.accept()
        })
        dialog.finished.connect(() => dialog.destroy())
        dialog.open()
    }
    function showRenameDialog(entry) {
        const dialog = renameDialog.createObject(page, { text: entry.name }) as TextInputDialog
        dialog.submitted.connect(text => {
            if (viewModel.rename(entry.id, text))
                dialog.accept()
        })
        dialog.finished.connect(() => dialog.destroy())
        dialog.open()
    }
    function confirmDelete(entry) {
        const dialog = deleteDialog.createObject(page, {
            text: qsTr("%1 sera supprimée. Les cartes qu'elle contient restent dans ta collection.")
                      .arg(entry.name)
        }) as ConfirmDialog
        dialog.answered.connect(yes => {
            if (yes)
                viewModel.remove(entry.id, entry.name)
            dialog.destroy()
        })
        dialog.open()
    }

    // "create" asks for a new sub-collection's name once shown (the command palette's command).
    property string startWith: ""

    objectName: "subCollectionsScreen"
    color: Theme.surfaces.pageBackground
    focus: true
    // The keys work from the start and again after a page above this one closes.
    Component.onCompleted: {
        forceActiveFocus()
        if (startWith === "create")
            showCreateDialog()
    }
    onVisibleChanged: if (visible) forceActiveFocus()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace) {
            Navigator.pop()
            event.accepted = true
        } else if (event.key === Qt.Key_N && (event.modifiers & Qt.ControlModifier)) {
            page.showCreateDialog()
            event.accepted = true
        }
    }

    SubCollectionsViewModel {
        id: viewModel
        objectName: "subCollectionsViewModel"
    }

    // Enter in these fields does not confirm: a name is confirmed with the button.
    Component {
        id: createDialog
        TextInputDialog {
            objectName: "createSubCollectionDialog"
            title: qsTr("Nouvelle sous-collection")
            label: qsTr("Nom")
            confirmText: qsTr("Créer")
            enterConfirms: false
            closesOnSubmit: false
        }
    }
    Component {
        id: renameDialog
        TextInputDialog {
            objectName: "renameSubCollectionDialog"
            title: qsTr("Renommer")
            confirmText: qsTr("Enregistrer")
            enterConfirms: false
            closesOnSubmit: false
        }
    }
    Component {
        id: deleteDialog
        ConfirmDialog {
            objectName: "deleteSubCollectionDialog"
            title: qsTr("Supprimer cette sous-collection ?")
            noText: qsTr("Annuler")
            yesText: qsTr("Supprimer")
            yesColor: Theme.scheme.error
            yesTextColor: Theme.scheme.onError
        }
    }

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Sous-collections")
        showBack: true
        scrolled: list.contentY > 0
        onBackClicked: Navigator.pop()
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        CircularProgress {
            anchors.centerIn: parent
            visible: viewModel.body === SubCollectionsViewModel.Loading
        }

        ErrorView {
            objectName: "subCollectionsError"
            anchors.fill: parent
            visible: viewModel.body === SubCollectionsViewModel.Error
            title: viewModel.errorText
            onRetry: viewModel.retry()
        }

        Column {
            objectName: "subCollectionsEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: viewModel.body === SubCollectionsViewModel.Empty
            spacing: 8
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "folder"
                size: 64
                color: Theme.scheme.onSurfaceVariant
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Aucune sous-collection pour l'instant")
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleMedium.pixelSize
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Range tes cartes possédées dans des groupes")
                color: "grey"
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
        }

        ListView {
            id: list
            objectName: "subCollectionsList"
            anchors.fill: parent
            visible: viewModel.body === SubCollectionsViewModel.List
            model: visible ? viewModel.items : []
            spacing: 8
            topMargin: 12
            // The last tile scrolls clear of the floating button.
            bottomMargin: 96
            clip: true
            delegate: SubCollectionTile {
                required property var modelData
                required property int index
                objectName: "subCollectionTile" + index
                x: Math.round((list.width - width) / 2)
                width: Math.min(list.width, 720) - 32
                entry: modelData
                onChosen: {
                    viewModel.choose(modelData.id)
                    Navigator.pop()
                }
                onRenameAsked: page.showRenameDialog(modelData)
                onDeleteAsked: page.confirmDelete(modelData)
            }
        }
    }

    ExtendedFab {
        objectName: "subCollectionsCreate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        iconName: "add"
        text: qsTr("Nouvelle")
        onClicked: page.showCreateDialog()
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs
import QtQuick.Templates as T
import Lumora.Settings
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// Theme choices, the interface language, the account's backup and sign-out. What shows as selected is always the stored theme state, so a tap
// only shows once its preference write has completed.
Rectangle {
    id: page

    readonly property color signOutColor: "#FF5252"

    objectName: "settingsScreen"
    color: Theme.surfaces.pageBackground

    SettingsViewModel { id: viewModel }
    AccountBackupViewModel {
        id: backup
        objectName: "accountBackupViewModel"
        onReplaceAsked: file => {
            replaceDialog.file = file
            replaceDialog.open()
        }
    }

    component SectionHeader: Text {
        property string title
        text: title.toUpperCase()
        color: Theme.scheme.primary
        font.pixelSize: Theme.typography.labelSmall.pixelSize
        font.bold: true
        font.letterSpacing: 1.2
        topPadding: 16
        bottomPadding: 8
    }

    TopBar {
        id: bar
        objectName: "settingsTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Paramètres")
        showBack: true
        scrolled: scroller.contentY > 0
        onBackClicked: Navigator.pop()
    }

    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: list.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: list
            width: scroller.width
            leftPadding: 16
            rightPadding: 16
            bottomPadding: 24
            spacing: 8

            SectionHeader { title: qsTr("Apparence") }

            SegmentedButton {
                objectName: "themeModeSegments"
                width: list.width - 32
                segments: [
                    { text: qsTr("Sombre"), icon: "dark_mode", objectName: "themeModeDark" },
                    { text: qsTr("Clair"), icon: "light_mode", objectName: "themeModeLight" },
                    { text: qsTr("Système"), icon: "brightness_auto", objectName: "themeModeSystem" }
                ]
                currentIndex: viewModel.themeModeIndex
                onActivated: (index) => viewModel.chooseSegment(index)
            }

            Text {
                topPadding: 8
                text: qsTr("Couleur d'accentuation")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }

            Flow {
                width: list.width - 32
                spacing: 12
                topPadding: 4
                bottomPadding: 4

                Repeater {
                    model: viewModel.palette

                    delegate: T.AbstractButton {
                        id: swatch

                        required property int index
                        required property var modelData
                        readonly property bool selected: index === viewModel.selectedSwatch

                        objectName: "swatch" + modelData.key
                        width: 48
                        height: 48
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: modelData.label
                        Accessible.role: Accessible.RadioButton
                        Accessible.checkable: true
                        Accessible.checked: selected
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: viewModel.chooseAccent(modelData.color)

                        background: Item {
                            Rectangle {
                                objectName: swatch.objectName + "Shadow"
                                anchors.fill: parent
                                anchors.margins: -4
                                anchors.topMargin: -2
                                anchors.bottomMargin: -6
                                radius: width / 2
                                color: Qt.rgba(swatch.modelData.color.r, swatch.modelData.color.g,
                                               swatch.modelData.color.b, 0.5)
                                opacity: swatch.selected ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 180 } }
                            }
                            Rectangle {
                                objectName: swatch.objectName + "Circle"
                                anchors.fill: parent
                                radius: width / 2
                                color: swatch.modelData.color
                                border.width: 3
                                border.color: swatch.selected ? Theme.scheme.onSurface
                                                              : "transparent"
                                Behavior on border.color { ColorAnimation { duration: 180 } }
                            }
                            FocusRing {
                                radius: width / 2
                                visible: swatch.visualFocus
                            }
                        }
                        contentItem: Item {
                            AppIcon {
                                objectName: swatch.objectName + "Check"
                                anchors.centerIn: parent
                                name: "check"
                                size: 24
                                color: Theme.contrastColor(swatch.modelData.color)
                                opacity: swatch.selected ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 180 } }
                            }
                        }

                        KitToolTip {
                            text: swatch.modelData.label
                            visible: swatch.hovered
                        }
                    }
                }
            }

            SectionHeader { title: qsTr("Langue") }

            // Each language is named in itself, so that anyone finds their own.
            SegmentedButton {
                objectName: "languageSegments"
                width: list.width - 32
                Accessible.name: qsTr("Langue")
                segments: [
                    { text: "Français", objectName: "languageFrench" },
                    { text: "English", objectName: "languageEnglish" }
                ]
                currentIndex: viewModel.languageIndex
                onActivated: (index) => viewModel.chooseLanguage(index)
            }

            SectionHeader {
                visible: viewModel.catalogueLines.length > 0
                title: qsTr("Catalogue")
            }
            Column {
                objectName: "catalogueInfo"
                visible: viewModel.catalogueLines.length > 0
                width: list.width - 32
                spacing: 4
                Repeater {
                    model: viewModel.catalogueLines
                    delegate: Text {
                        required property string modelData
                        required property int index
                        objectName: "catalogueLine" + index
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.bodyMedium.pixelSize
                    }
                }
            }

            SectionHeader { title: qsTr("Compte") }

            Row {
                width: list.width - 32
                spacing: 8
                bottomPadding: 8
                OutlinedButton {
                    objectName: "backupAccount"
                    text: qsTr("Sauvegarder mon compte…")
                    iconName: "save"
                    enabled: !backup.busy
                    onClicked: {
                        saveDialog.selectedFile = backup.proposedBackupFile()
                        saveDialog.open()
                    }
                }
                OutlinedButton {
                    objectName: "restoreAccount"
                    text: qsTr("Restaurer…")
                    iconName: "upload"
                    enabled: !backup.busy
                    onClicked: openDialog.open()
                }
            }

            Rectangle {
                width: list.width - 32
                height: 56
                radius: Theme.cardRadius
                color: Theme.surfaces.cardBackground

                T.AbstractButton {
                    id: signOut
                    objectName: "signOutRow"
                    anchors.fill: parent
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Se déconnecter")
                    Accessible.role: Accessible.Button
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: confirm.open()

                    background: Rectangle {
                        radius: Theme.cardRadius
                        color: page.signOutColor
                        opacity: signOut.pressed ? 0.12 : signOut.hovered ? 0.08 : 0
                    }
                    contentItem: Row {
                        leftPadding: 16
                        spacing: 16

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "logout"
                            color: page.signOutColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Se déconnecter")
                            color: page.signOutColor
                            font.pixelSize: Theme.typography.bodyLarge.pixelSize
                        }
                    }
                }
            }
        }
    }

    FileDialog {
        id: saveDialog
        objectName: "backupFileDialog"
        title: qsTr("Sauvegarder mon compte")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "json"
        nameFilters: [qsTr("Sauvegardes (*.json)")]
        acceptLabel: qsTr("Enregistrer")
        rejectLabel: qsTr("Annuler")
        onAccepted: backup.saveBackup(selectedFile)
    }
    FileDialog {
        id: openDialog
        objectName: "restoreFileDialog"
        title: qsTr("Restaurer une sauvegarde")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Sauvegardes (*.json)")]
        acceptLabel: qsTr("Restaurer")
        rejectLabel: qsTr("Annuler")
        onAccepted: backup.restoreBackup(selectedFile)
    }
    ConfirmDialog {
        id: replaceDialog
        property url file
        objectName: "restoreReplaceDialog"
        title: qsTr("Remplacer le compte ?")
        text: qsTr("Ce compte contient déjà des cartes, des listes ou des decks. La sauvegarde remplacera tout son contenu.")
        noText: qsTr("Annuler")
        yesText: qsTr("Remplacer")
        onAnswered: (yes) => {
            if (yes)
                backup.restoreBackup(replaceDialog.file, true)
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "logoutDialog"
        title: qsTr("Déconnexion")
        text: qsTr("Voulez-vous vraiment vous déconnecter ?")
        noText: qsTr("Annuler")
        yesText: qsTr("Déconnecter")
        yesColor: page.signOutColor
        yesTextColor: "white"
        onAnswered: (yes) => viewModel.answerLogout(yes)
    }
}

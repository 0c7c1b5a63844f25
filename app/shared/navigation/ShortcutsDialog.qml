pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit

// F1: every shortcut of the app on one page: the commands that have one, then the keys that
// work in every list, grid and dialog.
T.Popup {
    id: dialog

    property Item _focusBefore: null

    readonly property var everywhere: [
        { text: qsTr("Aller au champ de recherche de la page"), keys: "Ctrl+F" },
        { text: qsTr("Se déplacer dans une liste ou une grille"), keys: qsTr("Flèches") },
        { text: qsTr("Ouvrir la carte choisie"), keys: qsTr("Entrée") },
        { text: qsTr("Posséder ou non la carte choisie"), keys: qsTr("Espace") },
        { text: qsTr("Menu de la carte choisie"), keys: qsTr("Menu, Maj+F10") },
        { text: qsTr("Actualiser la page"), keys: "F5, Ctrl+R" },
        { text: qsTr("Page précédente"), keys: qsTr("Alt+Gauche, Retour arrière") },
        { text: qsTr("Valider / fermer une fenêtre"), keys: qsTr("Entrée / Échap") }
    ]

    objectName: "shortcutsDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(640, parent.width - 32) : 560
    height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight
    implicitHeight: scroller.contentHeight + topPadding + bottomPadding + close.height + 16
    padding: 24

    onAboutToShow: _focusBefore = parent ? parent.Window.activeFocusItem : null
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }

    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    CommandPaletteModel {
        id: withShortcuts
        shortcutsOnly: true
    }

    component Line: RowLayout {
        id: line
        required property string label
        required property string keys
        width: parent ? parent.width : 0
        spacing: 16
        Text {
            Layout.fillWidth: true
            text: line.label
            wrapMode: Text.Wrap
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
        Text {
            text: line.keys
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.labelLarge.pixelSize
            font.weight: Font.DemiBold
        }
    }

    // The close button is reached by id for the dialog's height, so the content is made at once.
    contentItem: Item { // qmllint disable deferred-property-id
        focus: true
        Keys.onReturnPressed: dialog.close()
        Keys.onEnterPressed: dialog.close()
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Raccourcis clavier")

        Flickable {
            id: scroller
            anchors.top: parent.top
            anchors.bottom: close.top
            anchors.bottomMargin: 16
            width: parent.width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: body
                width: scroller.width
                spacing: 10

                Text {
                    text: qsTr("Raccourcis clavier")
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.typography.headlineSmall.pixelSize
                    font.weight: Theme.typography.headlineSmall.weight
                }
                Repeater {
                    model: withShortcuts
                    delegate: Line {
                        required property string text
                        required property string shortcut
                        label: text
                        keys: shortcut
                    }
                }
                Rectangle {
                    width: body.width
                    height: 1
                    color: Theme.scheme.outlineVariant
                }
                Repeater {
                    model: dialog.everywhere
                    delegate: Line {
                        required property var modelData
                        label: modelData.text
                        keys: modelData.keys
                    }
                }
            }
        }
        FilledButton {
            id: close
            objectName: "shortcutsClose"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            fillsWidth: false
            text: qsTr("Fermer")
            onClicked: dialog.close()
        }
    }
}

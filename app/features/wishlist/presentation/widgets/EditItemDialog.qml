import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Lumora.Core
import Lumora.Kit
import Lumora.Wishlist

// Edits one item's price ceiling, note and finish (the alert looks at the foil prices when
// "Foil" is on). "Enregistrer" (or Enter in a field) hands the texts as typed and the finish to
// `saved` and closes; the reading of them is the page's. Escape, "Annuler" or a click outside
// close without saving.
T.Popup {
    id: dialog

    property string title
    property string priceText
    property string noteText
    // The finish wished for: the alert looks at the foil prices when set.
    property bool foil

    property Item _focusBefore: null

    signal saved(string priceText, string noteText, bool foil)

    function save() {
        saved(priceField.text, noteField.text, foilChip.selected)
        close()
    }

    objectName: "editItemDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(420, Math.max(280, parent.width - 48)) : 320
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 24

    // The fields start from the item the dialog was opened for.
    onAboutToShow: {
        _focusBefore = dialog.parent ? dialog.parent.Window.activeFocusItem : null
        priceField.text = dialog.priceText
        noteField.text = dialog.noteText
        foilChip.selected = dialog.foil
    }
    onOpened: {
        priceField.forceActiveFocus()
        priceField.selectAll()
    }
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 100 }
    }

    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.32) }

    background: Rectangle {
        radius: 28
        color: Theme.scheme.surfaceContainerHigh
    }

    // The fields are reached by id from the dialog's functions, so the content is made at once.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title

        Text {
            objectName: "editItemTitle"
            Layout.fillWidth: true
            text: dialog.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.headlineSmall.pixelSize
            font.weight: Theme.typography.headlineSmall.weight
        }
        FilledTextField {
            id: priceField
            objectName: "editItemPrice"
            Layout.fillWidth: true
            label: qsTr("Prix max (€)")
            focus: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: dialog.save()
        }
        NoteField {
            id: noteField
            objectName: "editItemNote"
            Layout.fillWidth: true
            label: qsTr("Note")
            onAccepted: dialog.save()
        }
        FilterChip {
            id: foilChip
            objectName: "editItemFoil"
            text: qsTr("Foil")
            Accessible.name: qsTr("Je veux une version foil")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 8
            spacing: 8

            TextButton {
                objectName: "editItemCancel"
                text: qsTr("Annuler")
                onClicked: dialog.close()
            }
            FilledButton {
                objectName: "editItemSave"
                fillsWidth: false
                text: qsTr("Enregistrer")
                onClicked: dialog.save()
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// What a list would add, before anything changes: a table of its lines (the printing each found,
// the copies and their details, or why a line is skipped), the lines to leave out, a printing to
// choose for a line that could mean several, and where the copies go. Nothing is imported until
// "Importer" is pressed; the preview stays when the page is left without a choice.
Rectangle {
    id: page

    objectName: "importPreviewScreen"
    color: Theme.surfaces.pageBackground
    focus: true
    Component.onCompleted: forceActiveFocus()
    onVisibleChanged: if (visible) forceActiveFocus()

    // Column widths: the name and the status share what the fixed ones leave.
    readonly property bool wide: width >= 900
    readonly property var columns: {
        const fixed = { check: 36, line: 52, thumb: wide ? 32 : 0, set: 64, number: 56,
                        quantity: 48, details: wide ? 150 : 104 }
        const rest = Math.max(200, table.width - 16 - fixed.check - fixed.line - fixed.thumb
                              - fixed.set - fixed.number - fixed.quantity - fixed.details)
        fixed.name = Math.round(rest * 0.55)
        fixed.status = rest - fixed.name
        return fixed
    }

    ImportPreviewViewModel {
        id: viewModel
        objectName: "importPreviewViewModel"
        // Only the preview on top goes: the import may end after the user went elsewhere.
        onImported: if (page.visible && Navigator.router
                        && String(Navigator.router.shownPage) === String(viewModel.page))
                        Navigator.pop()
    }

    function confirm() {
        if (!viewModel.canConfirm)
            return
        if (viewModel.replace)
            replaceDialog.open()
        else
            viewModel.confirm()
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Escape) {
            Navigator.pop()
            event.accepted = true
        }
    }
    Shortcut {
        sequence: "Ctrl+Return"
        enabled: page.visible && viewModel.canConfirm
        onActivated: page.confirm()
    }

    TopBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: viewModel.fileName !== "" ? qsTr("Aperçu : %1").arg(viewModel.fileName)
                                         : qsTr("Aperçu de l'import")
        showBack: true
        scrolled: table.contentY > table.originY
        onBackClicked: Navigator.pop()
    }

    Column {
        anchors.centerIn: parent
        visible: viewModel.loading
        spacing: 16
        CircularProgress {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
        }
        Text {
            objectName: "importPreviewLoading"
            text: qsTr("Lecture de la liste…")
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodyMedium.pixelSize
        }
    }

    ErrorView {
        objectName: "importPreviewError"
        anchors.centerIn: parent
        width: parent.width
        visible: !viewModel.loading && !viewModel.hasPreview
        title: viewModel.errorText !== "" ? qsTr("Impossible de lire cette liste.")
                                          : qsTr("Aucune liste à importer.")
        message: viewModel.errorText
        onRetry: Navigator.pop()
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: viewModel.hasPreview

        Column {
            id: head
            width: parent.width - 32
            x: 16
            y: 12
            spacing: 8

            Text {
                objectName: "importPreviewSummary"
                width: parent.width
                wrapMode: Text.Wrap
                text: viewModel.summaryText
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleSmall.pixelSize
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                visible: text !== ""
                wrapMode: Text.Wrap
                text: viewModel.notes
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
            Flow {
                width: parent.width
                spacing: 8
                ChoiceChip {
                    objectName: "previewFilterAll"
                    text: qsTr("Toutes")
                    selected: viewModel.rows.filter === "all"
                    onClicked: viewModel.rows.filter = "all"
                }
                ChoiceChip {
                    objectName: "previewFilterSkipped"
                    text: qsTr("Ignorées seulement")
                    selected: viewModel.rows.filter === "skipped"
                    onClicked: viewModel.rows.filter = "skipped"
                }
                ChoiceChip {
                    objectName: "previewFilterAmbiguous"
                    text: qsTr("À choisir")
                    selected: viewModel.rows.filter === "ambiguous"
                    onClicked: viewModel.rows.filter = "ambiguous"
                }
                TextButton {
                    objectName: "previewTickAll"
                    text: qsTr("Tout cocher")
                    onClicked: viewModel.rows.setAllIncluded(true)
                }
                TextButton {
                    objectName: "previewUntickAll"
                    text: qsTr("Tout décocher")
                    onClicked: viewModel.rows.setAllIncluded(false)
                }
            }
        }

        // The table's header.
        Rectangle {
            id: header
            anchors.top: head.bottom
            anchors.topMargin: 12
            width: parent.width
            height: 32
            color: Theme.scheme.surfaceContainer
            Row {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                Repeater {
                    model: [
                        { width: page.columns.check, text: "" },
                        { width: page.columns.line, text: qsTr("Ligne") },
                        { width: page.columns.thumb, text: "" },
                        { width: page.columns.name, text: qsTr("Carte"), pad: 4 },
                        { width: page.columns.set, text: qsTr("Édition") },
                        { width: page.columns.number, text: qsTr("N°") },
                        { width: page.columns.quantity, text: qsTr("Qté") },
                        { width: page.columns.details, text: qsTr("Détails") },
                        { width: page.columns.status, text: qsTr("Statut") }
                    ]
                    delegate: Text {
                        required property var modelData
                        width: modelData.width
                        anchors.verticalCenter: parent?.verticalCenter
                        leftPadding: modelData.pad ?? 0
                        text: modelData.text
                        elide: Text.ElideRight
                        color: Theme.scheme.onSurfaceVariant
                        font.pixelSize: Theme.typography.labelMedium.pixelSize
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        ListView {
            id: table
            objectName: "importPreviewTable"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: viewModel.rows
            reuseItems: true
            cacheBuffer: 400
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: true
            currentIndex: -1
            focus: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Keys.onSpacePressed: {
                const row = currentItem as ImportPreviewRow
                if (row)
                    viewModel.rows.setIncluded(currentIndex, !row.included)
            }
            Keys.onReturnPressed: {
                const row = currentItem as ImportPreviewRow
                if (row && row.candidateCount > 1)
                    page.openChooser(currentIndex, row)
            }
            delegate: ImportPreviewRow {
                width: table.width
                columns: page.columns
                current: ListView.isCurrentItem
                onPressed: {
                    table.currentIndex = index
                    table.forceActiveFocus()
                }
                onToggled: viewModel.rows.setIncluded(index, !included)
                onChooseAsked: anchor => page.openChooser(index, anchor)
            }

            Text {
                anchors.centerIn: parent
                visible: table.count === 0
                text: viewModel.rows.filter === "skipped" ? qsTr("Aucune ligne ignorée")
                                                          : qsTr("Aucune ligne à choisir")
                color: Theme.scheme.onSurfaceVariant
                font.pixelSize: Theme.typography.bodyMedium.pixelSize
            }
        }
    }

    // The printings an entry could mean, to choose from.
    property int choosingRow: -1
    readonly property bool choosing: chooser.opened
    function openChooser(row, anchor) {
        choosingRow = row
        chooser.entries = viewModel.rows.candidateEntries(row)
        // Placed once its entries have given it its width.
        Qt.callLater(() => chooser.popup(anchor))
    }
    MenuPopup {
        id: chooser
        objectName: "previewChooser"
        onChosen: value => viewModel.rows.choose(page.choosingRow, Number(value))
    }
    MenuPopup {
        id: destinationMenu
        objectName: "previewDestinationMenu"
        entries: viewModel.destinationEntries
        onChosen: value => viewModel.destination = Number(value)
    }

    ConfirmDialog {
        id: replaceDialog
        objectName: "previewReplaceDialog"
        title: qsTr("Remplacer le contenu ?")
        text: qsTr("Ce que contient « %1 » quitte la collection et laisse place aux cartes de cette liste. L'historique des imports permet d'annuler.")
                  .arg(viewModel.destinationName)
        noText: qsTr("Annuler")
        yesText: qsTr("Remplacer")
        onAnswered: yes => { if (yes) viewModel.confirm() }
    }

    Rectangle {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        // Where the copies go on the left, the actions on the right; one above the other when
        // the window is too narrow for both.
        readonly property bool stacked: placeRow.implicitWidth + actionRow.implicitWidth + 48 > width
        height: viewModel.hasPreview
                ? (stacked ? placeRow.height + actionRow.height + 36 : actionRow.height + 24) : 0
        visible: viewModel.hasPreview
        color: Theme.scheme.surfaceContainer

        Row {
            id: placeRow
            x: 16
            y: 12
            spacing: 8
            OutlinedButton {
                id: destinationButton
                objectName: "previewDestination"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "folder"
                text: qsTr("Vers : %1").arg(viewModel.destinationName)
                onClicked: destinationMenu.popup(destinationButton)
            }
            FilterChip {
                objectName: "previewReplace"
                anchors.verticalCenter: parent.verticalCenter
                visible: viewModel.destination > 0
                autoToggle: false
                text: qsTr("Remplacer son contenu")
                selected: viewModel.replace
                onToggled: value => viewModel.replace = value
            }
        }
        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: footer.stacked ? placeRow.y + placeRow.height + 12 : 12
            spacing: 8
            TextButton {
                objectName: "previewDiscard"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Abandonner")
                enabled: !viewModel.importing
                onClicked: {
                    viewModel.discard()
                    Navigator.pop()
                }
            }
            FilledButton {
                objectName: "previewConfirm"
                fillsWidth: false
                text: viewModel.confirmText
                iconName: "download"
                busy: viewModel.importing
                enabled: viewModel.canConfirm
                onClicked: page.confirm()
            }
        }
    }
}

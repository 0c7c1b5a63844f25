import QtQuick
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation
import Lumora.Settings

// The commands of the whole app while someone is signed in, each with its key: the five tabs,
// the settings, import and export, a new goal or sub-collection, the theme, signing out; Ctrl+K
// lists them (with the page's own) in the command palette, F1 every shortcut. On the import
// page, Ctrl+O and Ctrl+E are the page's own.
Item {
    id: commands

    readonly property bool signedIn: Navigator.router !== null && Navigator.router.signedIn
    readonly property url importExportPage: "qrc:/Lumora/Collection/ImportExportScreen.qml"
    readonly property bool importExportShown: signedIn
                                              && Navigator.router.shownPage === importExportPage

    function openImportExport(startWith) {
        Navigator.pushPage(importExportPage, { startWith: startWith })
    }

    // The palette, the shortcut list, the sign-out question and what they act through are made
    // the first time they are asked for, not at start-up.
    Loader {
        id: parts
        active: false
        sourceComponent: Item {
            readonly property SettingsViewModel settings: SettingsViewModel {}
            readonly property CommandPalette palette: CommandPalette {}
            readonly property ShortcutsDialog shortcuts: ShortcutsDialog {}
            readonly property ConfirmDialog signOut: ConfirmDialog {
                objectName: "commandSignOutDialog"
                title: qsTr("Déconnexion")
                text: qsTr("Voulez-vous vraiment vous déconnecter ?")
                noText: qsTr("Annuler")
                yesText: qsTr("Déconnecter")
                onAnswered: yes => commands.settings().answerLogout(yes)
            }
        }
    }
    function part() {
        parts.active = true
        return parts.item
    }
    function settings(): SettingsViewModel { return part().settings }

    // One command and its key.
    component KeyedCommand: Command {
        id: command
        active: Navigator.router !== null && Navigator.router.signedIn
        readonly property Shortcut key: Shortcut {
            sequence: command.shortcut
            enabled: command.active && command.shortcut !== ""
            onActivated: command.trigger()
        }
    }

    KeyedCommand {
        text: qsTr("Palette de commandes")
        shortcut: "Ctrl+K"
        onTriggered: commands.part().palette.open()
    }
    KeyedCommand {
        text: qsTr("Afficher les raccourcis clavier")
        shortcut: "F1"
        onTriggered: commands.part().shortcuts.open()
    }
    KeyedCommand {
        text: qsTr("Aller à l'accueil")
        shortcut: "Ctrl+1"
        onTriggered: Navigator.router.selectTab(0)
    }
    KeyedCommand {
        text: qsTr("Aller à la collection")
        shortcut: "Ctrl+2"
        onTriggered: Navigator.router.selectTab(1)
    }
    KeyedCommand {
        text: qsTr("Aller à la recherche")
        shortcut: "Ctrl+3"
        onTriggered: Navigator.router.selectTab(2)
    }
    KeyedCommand {
        text: qsTr("Aller à la wishlist")
        shortcut: "Ctrl+4"
        onTriggered: Navigator.router.selectTab(3)
    }
    KeyedCommand {
        text: qsTr("Aller aux decks")
        shortcut: "Ctrl+5"
        onTriggered: Navigator.router.selectTab(4)
    }
    KeyedCommand {
        text: qsTr("Paramètres")
        shortcut: "Ctrl+,"
        onTriggered: Navigator.push("/settings")
    }
    KeyedCommand {
        objectName: "importCommand"
        text: qsTr("Importer un fichier…")
        shortcut: "Ctrl+O"
        active: commands.signedIn && !commands.importExportShown
        onTriggered: commands.openImportExport("pickFile")
    }
    KeyedCommand {
        text: qsTr("Exporter…")
        shortcut: "Ctrl+E"
        active: commands.signedIn && !commands.importExportShown
        onTriggered: commands.openImportExport("export")
    }
    KeyedCommand {
        text: qsTr("Nouvel objectif")
        onTriggered: Navigator.pushPage("qrc:/Lumora/Goals/GoalFormScreen.qml", { goal: null })
    }
    KeyedCommand {
        text: qsTr("Nouvelle sous-collection")
        onTriggered: Navigator.pushPage("qrc:/Lumora/Collection/SubCollectionsScreen.qml",
                                        { startWith: "create" })
    }
    KeyedCommand {
        text: qsTr("Thème clair")
        onTriggered: commands.settings().chooseSegment(1)
    }
    KeyedCommand {
        text: qsTr("Thème sombre")
        onTriggered: commands.settings().chooseSegment(0)
    }
    KeyedCommand {
        text: qsTr("Thème du système")
        onTriggered: commands.settings().chooseSegment(2)
    }
    KeyedCommand {
        objectName: "signOutCommand"
        text: qsTr("Se déconnecter")
        onTriggered: commands.part().signOut.open()
    }
}

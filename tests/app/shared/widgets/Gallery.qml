import QtQuick
import QtQuick.Layouts
import Lumora.Core
import Lumora.Kit

// Every component of the kit on one page, in the states worth seeing side by side. The gallery
// test takes screenshots of it and pokes at the interactive parts.
Rectangle {
    id: page

    width: 960
    height: 980
    color: Theme.surfaces.pageBackground

    TopBar {
        id: topBar
        objectName: "topBar"
        width: parent.width
        title: "Galerie des composants"
        showBack: true
        scrolled: true
        actions: [
            IconButton { objectName: "searchAction"; iconName: "search"; toolTip: "Rechercher" },
            IconButton { objectName: "settingsAction"; iconName: "settings"; toolTip: "Paramètres" }
        ]
    }

    component SectionTitle: Text {
        Layout.topMargin: 8
        color: Theme.scheme.primary
        font.pixelSize: Theme.typography.labelSmall.pixelSize
        font.weight: Font.Bold
        font.letterSpacing: 1.2
        font.capitalization: Font.AllUppercase
    }

    component Card: Rectangle {
        default property alias body: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 32
        radius: Theme.cardRadius
        color: Theme.surfaces.cardBackground
        ColumnLayout {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
        }
    }

    RowLayout {
        anchors.top: topBar.bottom
        anchors.bottom: navigationBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        spacing: 16

        ColumnLayout {
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10

            SectionTitle { text: "Boutons" }
            Card {
                FilledButton { objectName: "filledButton"; text: "Se connecter" }
                FilledButton { objectName: "busyButton"; text: "Se connecter"; busy: true }
                FilledButton { objectName: "disabledButton"; text: "Désactivé"; enabled: false }
                RowLayout {
                    spacing: 8
                    TonalButton { objectName: "tonalButton"; text: "Réessayer" }
                    OutlinedButton { objectName: "outlinedButton"; text: "Wishlist"; iconName: "bookmark" }
                    TextButton { objectName: "textButton"; text: "Annuler" }
                }
                RowLayout {
                    spacing: 4
                    IconButton { objectName: "favoriteButton"; iconName: "favorite-fill"; iconColor: Theme.scheme.error; toolTip: "Retirer de la wishlist" }
                    IconButton { iconName: "check_circle-fill"; iconColor: Theme.scheme.primary; toolTip: "Possédée" }
                    IconButton { iconName: "visibility"; toolTip: "Afficher" }
                    IconButton { iconName: "delete"; toolTip: "Supprimer"; compact: true }
                    Item { Layout.fillWidth: true }
                    ExtendedFab { objectName: "fab"; iconName: "photo_camera"; toolTip: "Scanner une carte" }
                    ExtendedFab { objectName: "extendedFab"; text: "Nouvelle" }
                }
            }

            SectionTitle { text: "Champs" }
            Card {
                FilledTextField { objectName: "emailField"; Layout.fillWidth: true; label: "Email"; leadingIcon: "mail" }
                FilledTextField {
                    objectName: "passwordField"
                    Layout.fillWidth: true
                    label: "Mot de passe"
                    leadingIcon: "lock"
                    text: "secret-password"
                    echoMode: TextInput.Password
                    trailing: IconButton { iconName: "visibility"; toolTip: "Afficher le mot de passe" }
                }
                FilledTextField { Layout.fillWidth: true; label: "Email"; leadingIcon: "mail"; text: "jace"; errorText: "Email invalide" }
                FilledTextField { Layout.fillWidth: true; dense: true; leadingIcon: "search"; placeholderText: "Rechercher une carte…" }
            }
        }

        ColumnLayout {
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10

            SectionTitle { text: "Sélection" }
            Card {
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    FilterChip { objectName: "whiteChip"; text: "Blanc"; discColor: "#F8F6D8"; selected: true }
                    FilterChip { text: "Bleu"; discColor: "#0E68AB" }
                    FilterChip { text: "Noir"; discColor: "#150B00"; selected: true }
                    FilterChip { text: "Rouge"; discColor: "#D3202A" }
                    FilterChip { text: "Vert"; discColor: "#00733E" }
                    ChoiceChip { text: "Rare"; selected: true }
                    ChoiceChip { text: "Mythique" }
                    FilterChip { text: "Indisponible"; enabled: false }
                }
                SegmentedButton {
                    id: modes
                    objectName: "themeModes"
                    Layout.fillWidth: true
                    segments: [
                        { text: "Sombre", icon: "dark_mode" },
                        { text: "Clair", icon: "light_mode" },
                        { text: "Système", icon: "brightness_auto" }
                    ]
                    currentIndex: Theme.isDark ? 0 : 1
                }
            }

            SectionTitle { text: "Progression" }
            Card {
                RowLayout {
                    spacing: 20
                    CircularProgress { objectName: "spinner" }
                    CircularProgress { indeterminate: false; value: 0.65; trackColor: Theme.scheme.secondaryContainer }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 14
                        LinearProgress { Layout.fillWidth: true; value: 0.42 }
                        LinearProgress { Layout.fillWidth: true; indeterminate: true }
                    }
                }
            }

            SectionTitle { text: "Chargement et images" }
            Card {
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    ColumnLayout {
                        spacing: 8
                        Skeleton { implicitWidth: 92; implicitHeight: 128; radius: 8 }
                        Skeleton { implicitWidth: 92; implicitHeight: 12 }
                    }
                    CardImage { implicitWidth: 92; source: "" }
                    CardImage { implicitWidth: 92; source: "file:///nonexistent/card.jpg" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 10
                        Skeleton { Layout.fillWidth: true; implicitWidth: 40; implicitHeight: 18 }
                        Skeleton { Layout.preferredWidth: 90; implicitHeight: 14 }
                        Skeleton { Layout.preferredWidth: 60; implicitHeight: 14 }
                    }
                }
            }

            SectionTitle { text: "Largeur centrée" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 56
                radius: Theme.cardRadius
                color: Theme.scheme.surfaceContainer
                ResponsiveCenter {
                    maxWidth: 240
                    Rectangle {
                        width: parent.width
                        implicitHeight: 32
                        radius: 8
                        color: Theme.scheme.tertiaryContainer
                        Text {
                            anchors.centerIn: parent
                            text: "max. 240"
                            color: Theme.scheme.onTertiaryContainer
                        }
                    }
                }
            }

            SectionTitle { text: "Liste à rafraîchir" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 150
                radius: Theme.cardRadius
                color: Theme.surfaces.cardBackground
                clip: true
                PullToRefresh {
                    objectName: "pullToRefresh"
                    anchors.fill: parent
                    refreshing: true
                    ListView {
                        anchors.fill: parent
                        model: ["Lightning Bolt", "Counterspell", "Llanowar Elves", "Dark Ritual"]
                        delegate: Item {
                            required property string modelData
                            width: ListView.view.width
                            height: 48
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 16
                                text: modelData
                                color: Theme.scheme.onSurface
                                font.pixelSize: Theme.typography.bodyLarge.pixelSize
                            }
                        }
                    }
                }
            }
        }
    }

    NavigationBar {
        id: navigationBar
        objectName: "navigationBar"
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: 1
        destinations: [
            { text: "Accueil", icon: "home", selectedIcon: "home-fill" },
            { text: "Collection", icon: "grid_view", selectedIcon: "grid_view-fill" },
            { text: "Recherche", icon: "search", selectedIcon: "search" },
            { text: "Wishlist", icon: "bookmark", selectedIcon: "bookmark-fill" },
            { text: "Decks", icon: "style", selectedIcon: "style-fill" }
        ]
        onActivated: index => currentIndex = index
    }

    MessageBar {
        id: messages
        objectName: "messageBar"
        anchors.bottomMargin: navigationBar.height
    }

    BottomSheet {
        objectName: "bottomSheet"
        title: "Filtres"
        ColumnLayout {
            width: parent.width
            spacing: 12
            FilledTextField { Layout.fillWidth: true; Layout.leftMargin: 24; Layout.rightMargin: 24; dense: true; leadingIcon: "search"; placeholderText: "Rechercher une carte…" }
            Flow {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                spacing: 8
                FilterChip { text: "Commune" }
                FilterChip { text: "Rare"; selected: true }
                FilterChip { text: "Mythique" }
            }
            FilledButton { objectName: "sheetApply"; Layout.leftMargin: 24; Layout.rightMargin: 24; text: "Appliquer" }
        }
    }

    ConfirmDialog {
        objectName: "confirmDialog"
        title: "Déconnexion"
        text: "Voulez-vous vraiment vous déconnecter ?"
        noText: "Annuler"
        yesText: "Déconnecter"
        yesColor: "#FF5252"
        yesTextColor: "white"
    }
}

import QtQuick
import QtQuick.Layouts
import Lumora.Scan
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// The placeholder of card recognition: no camera, a simulated two-second capture and a fixed
// sample result whose actions are not available yet.
Rectangle {
    id: page

    objectName: "scanScreen"
    color: "black"

    ScanViewModel {
        id: viewModel
        objectName: "scanViewModel"
    }

    // The page stays dark in both themes, like a camera view: its surfaces are fixed.
    readonly property color panel: "#1e1e1e"
    readonly property color panelRaised: "#2c2c2c"
    readonly property color ink: "white"
    readonly property color mutedInk: Qt.rgba(1, 1, 1, 0.7)

    // A disabled button hears no hover, so the tooltip hangs on a wrapper around it.
    component ComingSoon: Item {
        id: wrapper
        default property alias control: slot.data
        Layout.fillWidth: true
        implicitHeight: slot.childrenRect.height
        Item {
            id: slot
            anchors.fill: parent
        }
        HoverHandler { id: hover }
        KitToolTip {
            text: qsTr("Bientôt disponible")
            visible: hover.hovered
        }
    }

    TopBar {
        id: bar
        objectName: "scan"
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTr("Scanner une carte")
        showBack: true
        background: "black"
        foreground: "white"
        onBackClicked: Navigator.pop()
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Rectangle {
            objectName: "scanCamera"
            anchors.fill: parent
            visible: !viewModel.resultShown
            color: "#111111"

            AppIcon {
                anchors.centerIn: parent
                name: "photo_camera"
                size: 120
                color: "white"
                opacity: 0.12
            }
            Rectangle {
                objectName: "scanFrame"
                anchors.centerIn: parent
                width: 260
                height: 360
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: Theme.scheme.primary
            }
            CircularProgress {
                objectName: "scanProgress"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                visible: viewModel.scanning
            }
            FilledButton {
                objectName: "scanCapture"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40
                fillsWidth: false
                visible: !viewModel.scanning
                iconName: "photo_camera"
                text: qsTr("Capturer")
                onClicked: viewModel.capture()
            }
        }

        // A phone-wide column, centred on a wide window.
        ColumnLayout {
            objectName: "scanResult"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 16
            width: Math.min(parent.width - 32, 480)
            visible: viewModel.resultShown
            spacing: 12

            Rectangle {
                objectName: "scanSampleCard"
                Layout.fillWidth: true
                implicitHeight: sample.implicitHeight + 32
                radius: Theme.cardRadius
                color: page.panel

                RowLayout {
                    id: sample
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 16

                    Rectangle {
                        objectName: "scanSampleThumbnail"
                        implicitWidth: 80
                        implicitHeight: 112
                        radius: 8
                        color: page.panelRaised

                        AppIcon {
                            anchors.centerIn: parent
                            name: "image"
                            size: 32
                            color: page.ink
                            opacity: 0.5
                        }
                    }
                    ColumnLayout {
                        objectName: "scanSampleText"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        spacing: 4

                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Carte détectée (mock)")
                            color: page.ink
                            font.pixelSize: Theme.typography.titleMedium.pixelSize
                            font.bold: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Exemple · Rare")
                            color: page.mutedInk
                            font.pixelSize: Theme.typography.bodySmall.pixelSize
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "~2,50 €"
                            color: page.mutedInk
                            font.pixelSize: Theme.typography.bodySmall.pixelSize
                        }
                    }
                }
            }

            ComingSoon {
                objectName: "scanAddToCollectionHover"
                FilledButton {
                    objectName: "scanAddToCollection"
                    fillsWidth: false
                    width: parent.width
                    enabled: false
                    disabledTint: "white"
                    iconName: "add"
                    text: qsTr("Ajouter à la collection")
                }
            }

            ComingSoon {
                objectName: "scanAddToWishlistHover"
                OutlinedButton {
                    objectName: "scanAddToWishlist"
                    width: parent.width
                    enabled: false
                    disabledTint: "white"
                    iconName: "bookmark"
                    text: qsTr("Ajouter à une wishlist")
                }
            }

            Item { Layout.fillHeight: true }

            TextButton {
                objectName: "scanAgain"
                Layout.fillWidth: true
                text: qsTr("Scanner à nouveau")
                // The primary of a light theme is too dark to read on the black page.
                contentColor: Theme.isDark ? Theme.scheme.primary : Theme.scheme.inversePrimary
                onClicked: viewModel.scanAgain()
            }
        }
    }
}

import QtQuick
import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Models

// One printing of the card detail: thumbnail, set, rarity, number, price, the copies owned and
// the ownership disc. An owned printing gets the folder button that spreads its copies over the
// sub-collections. `current` draws the keyboard focus ring of the page.
Rectangle {
    id: tile

    required property cardModel card
    required property printingModel printing
    property bool current: false

    signal pictureClicked(string imageUri)

    readonly property alias owned: tileState.owned
    readonly property int total: tileState.total
    readonly property color mutedColor: Theme.scheme.onSurfaceVariant

    function toggleOwned() { tileState.toggleOwned() }
    function openAllocations() {
        if (!tileState.owned)
            return
        const sheet = allocationsSheet.createObject(tile, {
            printing: tile.printing,
            allocations: tileState.allocations
        }) as AllocationsSheet
        sheet.finished.connect(result => {
            // Only "Terminé" hands back a distribution; any other way out keeps the tile's.
            if (result !== null)
                tileState.applyAllocations(result)
            sheet.destroy()
        })
        sheet.open()
    }

    implicitHeight: Math.max(61, info.implicitHeight) + 2 * 12
    radius: Theme.cardRadius
    color: Theme.surfaces.cardBackground
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.printing.setName

    PrintingTileState {
        id: tileState
        card: tile.card
        printing: tile.printing
    }

    Component {
        id: allocationsSheet
        AllocationsSheet {}
    }

    Item {
        id: thumbnail
        objectName: "printingThumbnail"
        visible: tileState.pictureSource !== ""
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 44 : 0
        height: 61

        Image {
            id: picture
            objectName: "printingPicture"
            anchors.fill: parent
            source: tileState.pictureSource
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 44
            smooth: true
            visible: status === Image.Ready
        }
        Rectangle {
            anchors.fill: parent
            radius: 4
            color: "#2A2A2A"
            visible: picture.status !== Image.Ready
            AppIcon {
                anchors.centerIn: parent
                visible: picture.status === Image.Error
                name: "broken_image"
                size: 18
                color: "white"
                opacity: 0.3
            }
        }
        // Rounds the picture's corners by painting the tile's colour over them.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 4 + 3
            color: "transparent"
            border.width: 3
            border.color: tile.color
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: tile.pictureClicked(tile.printing.imageUri)
        }
    }

    Column {
        id: info
        anchors.left: thumbnail.right
        anchors.leftMargin: thumbnail.visible ? 12 : 16
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: tile.printing.setName
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyLarge.pixelSize
            font.weight: Font.DemiBold
        }
        Row {
            spacing: 6
            Rectangle {
                objectName: "printingRarityDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: CardDetailFormat.rarityColor(tile.printing.rarity)
            }
            Text {
                objectName: "printingSetLine"
                text: CardDetailFormat.setLine(tile.printing.setCode, tile.printing.collectorNumber)
                color: tile.mutedColor
                font.pixelSize: Theme.typography.bodySmall.pixelSize
            }
        }
        Text {
            objectName: "printingPrice"
            visible: text !== ""
            text: CardDetailFormat.priceText(tile.printing.priceEur)
            color: Theme.scheme.primary
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        Text {
            objectName: "printingTotal"
            visible: tileState.owned
            text: "× " + tileState.total
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodySmall.pixelSize
            font.weight: Font.DemiBold
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        IconButton {
            objectName: "printingAllocations"
            visible: tileState.owned
            compact: true
            anchors.verticalCenter: parent.verticalCenter
            iconName: tileState.hasSubCollection ? "folder-fill" : "folder"
            iconColor: tileState.hasSubCollection ? Theme.scheme.primary : tile.mutedColor
            toolTip: qsTr("Répartir entre sous-collections")
            focusPolicy: Qt.NoFocus
            onClicked: tile.openAllocations()
        }

        // The ownership disc: a check on the primary colour when owned, a plus otherwise.
        Rectangle {
            id: disc
            objectName: "printingOwned"
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: tileState.owned ? Theme.scheme.primary : Theme.scheme.surfaceContainerHighest
            Behavior on color { ColorAnimation { duration: 200 } }
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: tileState.owned
            Accessible.name: tileState.owned ? qsTr("Possédée") : qsTr("Ajouter à la collection")

            AppIcon {
                anchors.centerIn: parent
                name: tileState.owned ? "check" : "add"
                size: 20
                color: tileState.owned ? Theme.scheme.onPrimary : tile.mutedColor
                Behavior on color { ColorAnimation { duration: 200 } }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: tileState.toggleOwned()
            }
        }
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.current
    }
}

import QtQuick
import Lumora.CardList
import Lumora.Core
import Lumora.Kit
import Lumora.Models

// One result of the add sheet: thumbnail, name, the first printing's price, and a heart that
// puts the card on the wishlist; the heart is filled (and does nothing) once the card is on it.
Rectangle {
    id: tile

    // The card list's roles of one result.
    required property cardModel card
    required property string name
    required property string pictureSource
    required property string priceText
    property bool current: false

    readonly property alias wished: cardState.wished

    signal addAsked()

    implicitHeight: 50 + 2 * 8
    radius: 12
    color: tile.current ? Theme.scheme.surfaceContainerHighest : "transparent"
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.name

    CardStatus {
        id: cardState
        card: tile.card
    }

    Item {
        id: thumbnail
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 50

        Rectangle {
            anchors.fill: parent
            radius: 4
            visible: !picture.visible
            color: Theme.scheme.surfaceContainerHighest
        }
        Image {
            id: picture
            anchors.fill: parent
            source: tile.pictureSource
            asynchronous: true
            cache: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 36
            smooth: true
            visible: status === Image.Ready
        }
    }

    Column {
        anchors.left: thumbnail.right
        anchors.leftMargin: 12
        anchors.right: heart.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: tile.name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.bodyLarge.pixelSize
        }
        Text {
            visible: text !== ""
            text: tile.priceText === "" ? "" : qsTr("dès %1").arg(tile.priceText)
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
    }

    IconButton {
        id: heart
        objectName: "searchResultHeart"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: !cardState.wished
        iconName: "favorite"
        iconColor: Theme.scheme.onSurfaceVariant
        toolTip: qsTr("Ajouter à la wishlist")
        focusPolicy: Qt.NoFocus
        onClicked: tile.addAsked()
    }
    // On the wishlist: the heart stays filled in the error colour and takes no clicks (a
    // disabled button would grey it).
    AppIcon {
        objectName: "searchResultWished"
        anchors.centerIn: heart
        visible: cardState.wished
        name: "favorite-fill"
        color: Theme.scheme.error
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Dans la wishlist")
    }

    FocusRing {
        radius: tile.radius + 3
        visible: tile.current
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Kit

// The last cards added, in a horizontal strip; a click (or Enter) opens the card.
ListView {
    id: strip

    // { card, name, picture } per card.
    property var entries: []

    signal openCard(var card)

    implicitHeight: 140
    orientation: ListView.Horizontal
    spacing: 10
    clip: true
    model: entries
    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    Keys.onReturnPressed: if (currentItem) strip.openCard(strip.entries[currentIndex].card)
    Keys.onEnterPressed: if (currentItem) strip.openCard(strip.entries[currentIndex].card)
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

    delegate: Item {
        id: item

        required property var modelData
        required property int index

        objectName: "recentCard" + index
        width: 70
        height: 140
        Accessible.role: Accessible.Button
        Accessible.name: modelData.name

        Rectangle {
            id: placeholder
            width: 70
            height: 98
            radius: 8
            color: "#FF2A2A2A"
            visible: item.modelData.picture === "" || picture.failed
            AppIcon {
                anchors.centerIn: parent
                name: "image"
                size: 24
                color: Qt.rgba(1, 1, 1, 0.3)
            }
        }
        CardImage {
            id: picture
            width: 70
            height: 98
            radius: 8
            fillMode: Image.PreserveAspectCrop
            visible: item.modelData.picture !== "" && !failed
            source: item.modelData.picture
        }
        Text {
            anchors.top: placeholder.bottom
            anchors.topMargin: 4
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: item.modelData.name
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.typography.labelSmall.pixelSize
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                strip.currentIndex = item.index
                strip.openCard(item.modelData.card)
            }
        }
        FocusRing {
            radius: 11
            visible: strip.activeFocus && strip.currentIndex === item.index
        }
    }
}

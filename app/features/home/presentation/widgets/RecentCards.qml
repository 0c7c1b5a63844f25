pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lumora.Core
import Lumora.Kit
import Lumora.Models

// The last cards added, in a horizontal strip; a click (or Enter) opens the card.
ListView {
    id: strip

    signal openCard(var card)

    implicitHeight: 140
    orientation: ListView.Horizontal
    spacing: 10
    clip: true
    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.StopAtBounds
    Keys.onReturnPressed: openCurrent()
    Keys.onEnterPressed: openCurrent()
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

    function openCurrent() {
        const current = strip.currentItem as RecentCard
        if (current)
            strip.openCard(current.card)
    }

    component RecentCard: Item {
        required property cardModel card
        required property string name
        required property string pictureSource
    }

    delegate: RecentCard {
        id: item

        required property int index

        objectName: "recentCard" + index
        width: 70
        height: 140
        Accessible.role: Accessible.Button
        Accessible.name: item.name

        Rectangle {
            id: placeholder
            width: 70
            height: 98
            radius: 8
            color: "#FF2A2A2A"
            visible: item.pictureSource === "" || picture.failed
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
            visible: item.pictureSource !== "" && !failed
            source: item.pictureSource
        }
        Text {
            anchors.top: placeholder.bottom
            anchors.topMargin: 4
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: item.name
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
                strip.openCard(item.card)
            }
        }
        FocusRing {
            radius: 11
            visible: strip.activeFocus && strip.currentIndex === item.index
        }
    }
}

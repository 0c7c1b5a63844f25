import QtQuick
import Lumora.Collection
import Lumora.Core
import Lumora.Kit
import Lumora.Navigation

// One card picture over the whole window on black, at full resolution, with the card's French
// text on demand. Wheel zooms around the pointer, dragging pans, a double click switches between
// the whole picture and 100 %; + / − / 0 do the same from the keyboard; Escape closes.
Rectangle {
    id: page

    property string imageUri
    property alias cardName: overlayModel.cardName

    // 1 shows the whole picture; the picture's own pixels are `naturalZoom`.
    property real zoom: 1
    readonly property real minZoom: 1
    // One picture pixel on one screen pixel: the picture's implicit size (in logical pixels)
    // once loaded.
    readonly property real naturalZoom: picture.status === Image.Ready && fitWidth > 0
                                        ? picture.implicitWidth / fitWidth
                                        : 1
    readonly property real maxZoom: Math.max(4, naturalZoom * 2)
    readonly property real aspect: picture.status === Image.Ready && picture.implicitWidth > 0
                                   ? picture.implicitHeight / picture.implicitWidth
                                   : 1040 / 745
    readonly property real fitWidth: Math.min(viewer.width, viewer.height / aspect)

    // Zooms to `target`, keeping the picture point under (x, y) of the viewer where it is.
    function zoomTo(target, x, y) {
        const next = Math.max(minZoom, Math.min(maxZoom, target))
        if (next === zoom)
            return
        const px = (viewer.contentX + x - frame.x) / frame.width
        const py = (viewer.contentY + y - frame.y) / frame.height
        zoom = next
        viewer.returnToBounds()
        viewer.contentX = Math.max(0, Math.min(viewer.contentWidth - viewer.width,
                                               frame.x + px * frame.width - x))
        viewer.contentY = Math.max(0, Math.min(viewer.contentHeight - viewer.height,
                                               frame.y + py * frame.height - y))
    }
    function zoomBy(factor) { zoomTo(zoom * factor, viewer.width / 2, viewer.height / 2) }
    function toggleFit(x, y) {
        zoomTo(Math.abs(zoom - minZoom) < 0.01 ? Math.max(naturalZoom, 2) : minZoom, x, y)
    }

    // A smaller bound (a picture that loaded smaller) never leaves the view beyond it.
    onMaxZoomChanged: if (zoom > maxZoom) zoomTo(maxZoom, viewer.width / 2, viewer.height / 2)

    objectName: "cardFullscreenScreen"
    color: "black"
    focus: true
    opacity: 0
    scale: 0.96
    Component.onCompleted: {
        opacity = 1
        scale = 1
        forceActiveFocus()
    }
    Behavior on opacity { NumberAnimation { duration: 180 } }
    Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

    Keys.onEscapePressed: Navigator.pop()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
            zoomBy(1.25)
        } else if (event.key === Qt.Key_Minus) {
            zoomBy(0.8)
        } else if (event.key === Qt.Key_0) {
            zoomTo(minZoom, viewer.width / 2, viewer.height / 2)
        } else if (event.key === Qt.Key_T) {
            overlayModel.toggleTranslation()
        } else {
            return
        }
        event.accepted = true
    }

    CardFullscreenModel {
        id: overlayModel
        objectName: "cardFullscreenModel"
    }

    Flickable {
        id: viewer
        objectName: "cardFullscreenViewer"
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        contentWidth: Math.max(width, frame.width)
        contentHeight: Math.max(height, frame.height)
        boundsBehavior: Flickable.StopAtBounds
        interactive: page.zoom > page.minZoom

        Item {
            id: frame
            width: page.fitWidth * page.zoom
            height: width * page.aspect
            x: Math.max(0, (viewer.contentWidth - width) / 2)
            y: Math.max(0, (viewer.contentHeight - height) / 2)

            Image {
                id: picture
                objectName: "cardFullscreenImage"
                anchors.fill: parent
                // The picture's full resolution, here only: a bitmap is never decoded larger
                // than it is, and a drawing (SVG) is drawn sharp up to twice a card that fills
                // the screen. Sized by the screen, not the window: resizing reloads nothing.
                source: CardDetailFormat.pictureSource(page.imageUri)
                sourceSize.width: Math.ceil(Math.min(Screen.width, Screen.height * 745 / 1040) * 2)
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
        }

        // Handlers, not a mouse area: the Flickable keeps the drags that pan.
        TapHandler {
            onDoubleTapped: eventPoint => {
                const at = viewer.mapFromItem(null, eventPoint.scenePosition.x,
                                              eventPoint.scenePosition.y)
                page.toggleFit(at.x, at.y)
            }
        }
        WheelHandler {
            id: wheelZoom
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: event => {
                const steps = event.angleDelta.y / 120
                if (steps === 0)
                    return
                const scene = wheelZoom.point.scenePosition
                const at = viewer.mapFromItem(null, scene.x, scene.y)
                page.zoomTo(page.zoom * Math.pow(1.2, steps), at.x, at.y)
            }
        }
        HoverHandler {
            cursorShape: page.zoom > page.minZoom ? Qt.OpenHandCursor : Qt.ArrowCursor
        }
    }

    CircularProgress {
        anchors.centerIn: parent
        visible: picture.status === Image.Loading
        color: "white"
    }
    AppIcon {
        objectName: "cardFullscreenBroken"
        anchors.centerIn: parent
        visible: picture.status === Image.Error
        name: "broken_image"
        size: 64
        color: "#3DFFFFFF"
    }

    Rectangle {
        id: overlay
        objectName: "translationOverlay"
        visible: overlayModel.showing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(page.height * 0.4,
                         overlayModel.loading ? 96 : overlayText.implicitHeight + 48)
        color: Qt.rgba(0, 0, 0, 0.87)
        radius: 16
        // Square off the bottom corners: the overlay sits on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
            color: parent.color
        }

        CircularProgress {
            anchors.centerIn: parent
            visible: overlayModel.loading
            width: 32
            height: 32
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        Flickable {
            anchors.fill: parent
            anchors.margins: 24
            visible: !overlayModel.loading
            contentHeight: overlayText.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Text {
                id: overlayText
                objectName: "translationText"
                width: parent.width
                wrapMode: Text.Wrap
                text: overlayModel.loading ? ""
                      : overlayModel.unavailable ? qsTr("Traduction indisponible pour le moment.")
                      : overlayModel.notFound ? qsTr("Aucune traduction trouvée pour cette carte.")
                      : overlayModel.translation
                color: overlayModel.unavailable || overlayModel.notFound
                       ? Qt.rgba(1, 1, 1, 0.7) : "white"
                lineHeight: 1.4
                font.pixelSize: Theme.typography.bodyLarge.pixelSize
            }
        }
    }

    IconButton {
        objectName: "cardFullscreenClose"
        x: 8
        y: 8
        iconName: "close"
        iconColor: "white"
        toolTip: qsTr("Fermer")
        focusPolicy: Qt.TabFocus
        onClicked: Navigator.pop()
    }
    IconButton {
        objectName: "cardFullscreenTranslate"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        iconName: "translate"
        iconColor: overlayModel.showing ? "#40C4FF" : "white"
        toolTip: qsTr("Traduction")
        focusPolicy: Qt.TabFocus
        onClicked: overlayModel.toggleTranslation()
    }
}

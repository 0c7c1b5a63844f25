import QtQuick
import Lumora.Core

// A card printing's image from the network (through the engine's disk-cached network access).
// A card-proportioned placeholder with a faint image icon shows while it loads or when there is
// no image at all, a broken-image icon when loading failed.
Item {
    id: root

    property url source
    property real radius: 8
    property int fillMode: Image.PreserveAspectFit
    readonly property alias status: image.status
    readonly property bool loading: image.status === Image.Loading
    readonly property bool failed: image.status === Image.Error

    // Standard card proportions (63 × 88 mm).
    implicitWidth: 146
    implicitHeight: Math.round(implicitWidth * 88 / 63)
    Accessible.role: Accessible.Graphic

    Image {
        id: image
        objectName: "cardImage"
        anchors.fill: parent
        source: root.source
        asynchronous: true
        cache: true
        fillMode: root.fillMode
        sourceSize.width: Math.ceil(root.width)
        smooth: true
        mipmap: true
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    Rectangle {
        objectName: root.failed ? "cardImageError" : "cardImagePlaceholder"
        anchors.fill: parent
        visible: image.status !== Image.Ready
        radius: root.radius
        color: Theme.scheme.surfaceContainerHighest

        AppIcon {
            anchors.centerIn: parent
            name: root.failed ? "broken_image" : "image"
            size: Math.max(16, Math.min(48, parent.width / 3))
            color: Theme.scheme.onSurfaceVariant
            opacity: root.failed ? 0.6 : 0.35
        }
    }
}

import QtQuick
import Lumora.Core

// Holds a screen's content at a readable width on a wide window: the content is at most
// `maxWidth` wide and centred both ways; on a narrower parent it takes the whole width. The
// content (the first child) should fill the frame it is given; the frame is as tall as the
// content's implicit height, up to the available height, unless `fillHeight` is set.
Item {
    id: root

    property real maxWidth: 900
    property bool fillHeight: false
    default property alias content: frame.data
    readonly property Item contentItem: frame.children.length > 0 ? frame.children[0] : null
    readonly property alias contentWidth: frame.width
    readonly property alias contentX: frame.x

    width: parent ? parent.width : implicitWidth
    height: parent ? parent.height : implicitHeight
    implicitWidth: contentItem ? Math.min(contentItem.implicitWidth, maxWidth) : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    Item {
        id: frame
        width: Math.min(root.width, root.maxWidth)
        height: root.fillHeight || !root.contentItem
                ? root.height
                : Math.min(root.height, root.contentItem.implicitHeight)
        x: Math.round((root.width - width) / 2)
        y: Math.round((root.height - height) / 2)
    }
}

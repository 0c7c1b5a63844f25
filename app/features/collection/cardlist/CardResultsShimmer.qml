pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core
import Lumora.Kit

// Placeholders while the first page loads, shaped like the rows or the cells of the view shown.
Item {
    id: shimmer

    property bool grid: false

    clip: true

    Column {
        visible: !shimmer.grid
        x: 16
        width: parent.width - 32
        spacing: 8
        Repeater {
            model: 8
            Rectangle {
                width: parent.width
                height: 78 + 24
                radius: Theme.cardRadius
                color: Theme.surfaces.cardBackground
                Skeleton { x: 12; y: 12; width: 56; height: 78; radius: 6 }
                Skeleton { x: 12 + 56 + 14; y: 12 + 24; width: 160; height: 14 }
                Skeleton { x: 12 + 56 + 14; y: 12 + 24 + 22; width: 80; height: 10 }
            }
        }
    }
    Grid {
        id: cells
        visible: shimmer.grid
        readonly property int across: Math.max(2, Math.ceil((shimmer.width - 16) / 180))
        readonly property real cell: Math.floor((shimmer.width - 24) / across)
        x: 12
        columns: across
        Repeater {
            model: 12
            Item {
                width: cells.cell
                height: Math.round((cells.cell - 8) * 88 / 63) + 8
                Skeleton { anchors.fill: parent; anchors.margins: 4; radius: 8 }
            }
        }
    }
}

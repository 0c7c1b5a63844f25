pragma ComponentBehavior: Bound

import QtQuick
import Lumora.Core

// The end of the result grid: a row of three skeleton cells while the next page loads, the
// failure and a retry when it did not load.
Item {
    id: end

    property GridView grid
    property PagedListModelBase results

    width: grid ? grid.width - 24 : 0
    height: grid && results && (results.loading || results.errorText !== "") ? grid.cellHeight : 0

    Row {
        visible: end.results?.loading ?? false
        Repeater {
            model: 3
            Item {
                width: end.grid?.cellWidth ?? 0
                height: end.grid?.cellHeight ?? 0
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 8
                    color: Theme.scheme.surfaceContainerHighest
                }
            }
        }
    }
    ResultsEnd {
        anchors.centerIn: parent
        width: parent.width
        results: end.results
        visible: !(end.results?.loading ?? true)
    }
}

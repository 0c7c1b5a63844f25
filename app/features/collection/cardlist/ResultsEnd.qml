import QtQuick
import Lumora.Core
import Lumora.Kit

// What ends a paged list: a spinner while the next page loads, the failure and a retry when it
// did not load.
Item {
    id: end

    property PagedListModelBase results

    implicitHeight: results && (results.errorText !== "" || results.loading) ? 64 : 0

    CircularProgress {
        anchors.centerIn: parent
        visible: end.results?.loading ?? false
    }
    Row {
        anchors.centerIn: parent
        spacing: 8
        visible: (end.results?.errorText ?? "") !== "" && !end.results.loading
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, end.width - 140)
            elide: Text.ElideRight
            text: end.results?.errorText ?? ""
            color: Theme.scheme.error
            font.pixelSize: Theme.typography.bodySmall.pixelSize
        }
        TextButton {
            objectName: "retryMore"
            text: qsTr("Réessayer")
            onClicked: end.results?.retry()
        }
    }
}

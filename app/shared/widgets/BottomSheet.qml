import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A modal bottom sheet: rounded top with a drag handle, at most `maxHeightFraction` of the
// window high and 640 wide (centred on a wide window). It closes on Escape, on a tap on the
// scrim, or when its top (handle and title) is dragged down past a quarter of its height.
//
// Children go into the sheet's body and should take its width (`width: parent.width`); the
// sheet is as tall as the tallest child's implicit height, within the limit. A scrolling child
// sets `height: parent.height` and `implicitHeight: contentHeight`. The sheet's buttons go in
// `actions`: they stay at its bottom edge, in view however far the body scrolls.
T.Popup {
    id: sheet

    property real maxHeightFraction: 0.9
    property real cornerRadius: 28
    property string title
    default property alias sheetContent: body.data
    property alias actions: actionSlot.data

    // 0 closed, 1 fully shown; animated on open and close, the drag adds to it.
    property real shown: 0
    property real dragOffset: 0

    readonly property Item window: T.Overlay.overlay
    readonly property real maxHeight: (window ? window.height : 600) * maxHeightFraction
    readonly property real bodyHeight: {
        let h = 0
        for (let i = 0; i < body.children.length; ++i)
            h = Math.max(h, body.children[i].implicitHeight)
        return h
    }

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    width: window ? Math.min(window.width, 640) : 400
    height: Math.min(maxHeight, header.height + bodyHeight
                                + (actionSlot.height > 0 ? actionSlot.height + 28 : 24))
    x: window ? Math.round((window.width - width) / 2) : 0
    y: window ? window.height - height * shown + dragOffset : 0

    // The keyboard goes back where it was when this opened (a page's list, a sheet's row).
    property Item _focusBefore: null

    onAboutToShow: {
        dragOffset = 0
        _focusBefore = sheet.parent ? sheet.parent.Window.activeFocusItem : null
    }
    onClosed: if (_focusBefore) _focusBefore.forceActiveFocus()

    enter: Transition {
        NumberAnimation { property: "shown"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "shown"; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    background: Rectangle {
        color: Theme.scheme.surfaceContainerLow
        radius: sheet.cornerRadius
        // Square off the bottom corners: the sheet sits on the window's edge.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: sheet.cornerRadius
            color: parent.color
        }
    }

    // The sheet's own size and its default property need the header and the body by name, so
    // this content is made at once rather than deferred (nothing ever replaces it).
    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: header
            objectName: "bottomSheetHandle"
            width: parent.width
            height: sheet.title !== "" ? 72 : 36

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 16
                width: 32
                height: 4
                radius: 2
                color: Theme.scheme.onSurfaceVariant
                opacity: 0.4
            }
            Text {
                visible: sheet.title !== ""
                x: 24
                y: 36
                width: parent.width - 48
                text: sheet.title
                elide: Text.ElideRight
                color: Theme.scheme.onSurface
                font.pixelSize: Theme.typography.titleLarge.pixelSize
                font.weight: Theme.typography.titleLarge.weight
            }

            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
                onActiveChanged: {
                    if (active)
                        return
                    if (sheet.dragOffset > sheet.height / 4)
                        sheet.close()
                    else
                        settle.start()
                }
            }
        }

        Item {
            id: body
            anchors.top: header.bottom
            anchors.bottom: actionSlot.top
            anchors.bottomMargin: actionSlot.height > 0 ? 12 : 24
            width: parent.width
            clip: true
        }

        Item {
            id: actionSlot
            objectName: "bottomSheetActions"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: height > 0 ? 16 : 0
            width: parent.width
            height: childrenRect.height
        }
    }

    NumberAnimation {
        id: settle
        target: sheet
        property: "dragOffset"
        to: 0
        duration: 150
        easing.type: Easing.OutCubic
    }
}

import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// A filled field for a short free text that wraps onto a second line (then scrolls), drawn like
// the kit's FilledTextField. Enter confirms (`accepted`); Shift+Enter starts a new line; Tab and
// Shift+Tab leave the field instead of typing a tab.
FocusScope {
    id: root

    property string label
    property alias text: area.text

    readonly property bool floated: area.activeFocus || area.text.length > 0
    readonly property real lineHeight: Math.ceil(area.font.pixelSize * 1.4)

    signal accepted()

    function forceActiveFocus() { area.forceActiveFocus() }

    implicitWidth: 280
    implicitHeight: box.height
    Accessible.role: Accessible.EditableText
    Accessible.name: label

    Rectangle {
        id: box
        width: parent.width
        height: 24 + scroller.height + 8
        radius: Theme.textFieldRadius
        color: Theme.surfaces.textFieldFill
        border.width: area.activeFocus ? Theme.textFieldFocusedBorderWidth : Theme.textFieldBorderWidth
        border.color: Theme.surfaces.textFieldFocusedBorderColor

        Text {
            x: 16
            text: root.label
            y: root.floated ? 8 : (box.height - height) / 2
            color: area.activeFocus ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
            // The label shrinks by its size, not by a scale: the text is drawn as the desktop
            // draws it, at the pixel size it is shown at.
            font.pixelSize: root.floated ? Math.round(Theme.typography.bodyLarge.pixelSize * 0.75)
                                         : Theme.typography.bodyLarge.pixelSize
            Behavior on font.pixelSize { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }

        Flickable {
            id: scroller
            x: 16
            y: 24
            width: parent.width - 32
            // One line, or two once the text wraps; longer texts scroll.
            height: Math.min(Math.max(area.contentHeight, root.lineHeight), 2 * root.lineHeight)
            contentWidth: width
            contentHeight: area.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            T.TextArea.flickable: T.TextArea {
                id: area
                objectName: root.objectName !== "" ? root.objectName + "Input" : ""
                focus: true
                padding: 0
                wrapMode: TextEdit.Wrap
                activeFocusOnTab: true
                color: Theme.scheme.onSurface
                selectionColor: Theme.scheme.primaryContainer
                selectedTextColor: Theme.scheme.onPrimaryContainer
                font.pixelSize: Theme.typography.bodyLarge.pixelSize
                Accessible.name: root.label
                background: null

                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier)
                        event.accepted = false
                    else
                        root.accepted()
                }
                Keys.onEnterPressed: root.accepted()
                Keys.onTabPressed: area.nextItemInFocusChain(true).forceActiveFocus()
                Keys.onBacktabPressed: area.nextItemInFocusChain(false).forceActiveFocus()
            }
        }
    }
}

import QtQuick
import QtQuick.Templates as T
import Lumora.Core

// What the four Material 3 buttons share: container, label with an optional leading icon, hover
// and press layers, the keyboard focus ring and the disabled look. The variants only choose
// colours and whether they stretch.
T.Button {
    id: control

    property string iconName
    // Shows a small spinner instead of the label, and takes no presses meanwhile.
    property bool busy: false
    property color containerColor: "transparent"
    property color contentColor: Theme.scheme.primary
    property color outlineColor: "transparent"
    property real radius: height / 2
    // Stretch to the parent's width in a Column (a layout stretches it with Layout.fillWidth;
    // the button does not import the layouts, so that the first page does not load them).
    property bool fillsWidth: false
    property real minimumHeight: 40
    // What the disabled look is tinted from: the theme's on-surface colour, or white on a page
    // that stays black whatever the theme.
    property color disabledTint: Theme.scheme.onSurface

    readonly property color effectiveContent: enabled ? contentColor
                                                      : withAlpha(disabledTint, 0.38)

    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, c.a * a) }

    enabled: !busy
    width: fillsWidth && parent ? parent.width : implicitWidth
    implicitWidth: Math.max(minimumHeight, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minimumHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: iconName !== "" ? 16 : 24
    rightPadding: 24
    topPadding: 10
    bottomPadding: 10
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Accessible.role: Accessible.Button

    // Enter and Return activate like Space, so a focused button works from the keyboard alone.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // The busy indicator sits in the background, so the content is the label alone, sized by
    // its row (not placed: no loop through the position).
    contentItem: Item {
        implicitWidth: control.busy ? 20 : children[0].implicitWidth
        implicitHeight: Math.max(20, children[0].implicitHeight)

        Row {
            anchors.centerIn: parent
            spacing: 8
            visible: !control.busy

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                name: control.iconName
                size: 18
                color: control.effectiveContent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                color: control.effectiveContent
                font.pixelSize: Theme.typography.labelLarge.pixelSize
                font.weight: Theme.typography.labelLarge.weight
                font.letterSpacing: Theme.typography.labelLarge.letterSpacing
                elide: Text.ElideRight
            }
        }
    }

    background: Rectangle {
        radius: control.radius
        color: control.enabled ? control.containerColor
                               : (control.containerColor.a > 0
                                  ? control.withAlpha(control.disabledTint, 0.12)
                                  : "transparent")
        border.width: control.outlineColor.a > 0 ? 1 : 0
        border.color: control.enabled ? control.outlineColor
                                      : control.withAlpha(control.disabledTint, 0.12)

        // State layer: the content colour at low opacity over the container.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.contentColor
            opacity: !control.enabled ? 0 : control.pressed ? 0.12 : control.hovered ? 0.08 : 0
            Behavior on opacity { NumberAnimation { duration: 100 } }
        }

        // Made while busy only, and loaded by address: a page of buttons neither carries a canvas
        // each nor compiles one.
        Loader {
            anchors.centerIn: parent
            active: control.busy
            source: "CircularProgress.qml"
            onLoaded: {
                const spinner = item as CircularProgress
                spinner.objectName = "buttonSpinner"
                spinner.width = 20
                spinner.height = 20
                spinner.lineWidth = 2.5
                spinner.color = Qt.binding(() => control.effectiveContent)
            }
        }

        FocusRing {
            radius: parent.radius
            visible: control.visualFocus
        }
    }
}

import QtQuick
import Lumora.Core

ButtonBase {
    leftPadding: 12
    rightPadding: iconName !== "" ? 16 : 12
    contentColor: Theme.scheme.primary
}

import QtQuick
import Lumora

ButtonBase {
    containerColor: Theme.scheme.secondaryContainer
    contentColor: Theme.scheme.onSecondaryContainer
}

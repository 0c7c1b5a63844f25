import QtQuick
import Lumora

ButtonBase {
    containerColor: Theme.current.scheme.secondaryContainer
    contentColor: Theme.current.scheme.onSecondaryContainer
}

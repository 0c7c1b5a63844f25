import QtQuick
import Lumora.Core

ButtonBase {
    containerColor: Theme.scheme.secondaryContainer
    contentColor: Theme.scheme.onSecondaryContainer
}

import QtQuick
import Lumora

ButtonBase {
    contentColor: Theme.scheme.primary
    outlineColor: Theme.scheme.outline
}

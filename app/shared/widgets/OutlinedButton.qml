import QtQuick
import Lumora

ButtonBase {
    contentColor: Theme.current.scheme.primary
    outlineColor: Theme.current.scheme.outline
}

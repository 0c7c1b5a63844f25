import QtQuick
import Lumora.Core

ButtonBase {
    contentColor: Theme.scheme.primary
    outlineColor: Theme.scheme.outline
}

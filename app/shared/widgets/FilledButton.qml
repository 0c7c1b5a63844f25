import QtQuick
import Lumora.Core

// The main action of a screen: primary container, at least 50 high, as wide as its parent.
// While `busy` it shows a small spinner instead of its label and is disabled.
ButtonBase {
    fillsWidth: Theme.filledButtonFillsWidth
    minimumHeight: Theme.filledButtonMinHeight
    radius: Theme.filledButtonRadius
    containerColor: Theme.scheme.primary
    contentColor: Theme.scheme.onPrimary
}

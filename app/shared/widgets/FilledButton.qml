import QtQuick
import Lumora

// The main action of a screen: primary container, at least 50 high, as wide as its parent.
// While `busy` it shows a small spinner instead of its label and is disabled.
ButtonBase {
    fillsWidth: Theme.current.filledButtonFillsWidth
    minimumHeight: Theme.current.filledButtonMinHeight
    radius: Theme.current.filledButtonRadius
    containerColor: Theme.current.scheme.primary
    contentColor: Theme.current.scheme.onPrimary
}

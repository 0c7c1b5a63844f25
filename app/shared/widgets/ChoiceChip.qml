import QtQuick
import Lumora.Core

// A chip for a one-of-many choice: it does not select itself, the owner sets `selected` from its
// state when `clicked` arrives, so the chips always show the state rather than the last tap.
ChipBase {
    Accessible.role: Accessible.RadioButton
}

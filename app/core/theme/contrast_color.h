#pragma once

#include <QColor>

namespace lumora {

// Black or white, whichever reads on `background`: black above a relative luminance (sRGB,
// linearised channels) of 0.35, white at or below it.
QColor contrastColor(const QColor& background);

} // namespace lumora

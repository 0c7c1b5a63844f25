#pragma once

#include <QRgb>

namespace lumora::hct {

// The sRGB colour with the given CAM16 hue and L* tone whose CAM16 chroma is closest to the
// requested one: when the request lies outside the sRGB gamut, chroma is reduced while hue and
// tone stay put (clipping RGB channels would shift both).
QRgb solveToArgb(double hueDegrees, double chroma, double lstar);

} // namespace lumora::hct

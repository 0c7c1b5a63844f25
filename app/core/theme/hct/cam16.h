#pragma once

#include "core/theme/hct/viewing_conditions.h"

namespace lumora::hct {

// Appearance of a colour under the standard viewing conditions (CAM16).
struct Cam16 {
    double hue = 0;    // degrees, [0, 360)
    double chroma = 0; // C
    double j = 0;      // lightness
    double q = 0;      // brightness
    double m = 0;      // colourfulness
    double s = 0;      // saturation

    static Cam16 fromArgb(QRgb argb);
    static Cam16 fromXyz(const Vec3& xyz, const ViewingConditions& conditions);
};

} // namespace lumora::hct

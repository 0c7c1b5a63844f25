#pragma once

#include "core/theme/hct/color_math.h"

namespace lumora::hct {

// CAM16 viewing-condition parameters derived once from the environment they describe.
struct ViewingConditions {
    double n = 0;
    double aw = 0;
    double nbb = 0;
    double ncb = 0;
    double c = 0;
    double nc = 0;
    Vec3 rgbD{};
    double fl = 0;
    double flRoot = 0;
    double z = 0;

    // surround: 0 dark, 1 dim, 2 average.
    static ViewingConditions make(const Vec3& whitePoint, double adaptingLuminance,
                                  double backgroundLstar, double surround,
                                  bool discountingIlluminant);

    // A page in average surround under a light giving L* 50 on a grey background, the
    // conditions that HCT is defined in.
    static const ViewingConditions& standard();
};

// CAM16 cone response matrix (M16).
inline constexpr std::array<Vec3, 3> kCam16ConeFromXyz{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

} // namespace lumora::hct

/*
 * Precomputes the factors that CAM16 needs, so that measuring and solving colours only has to
 * apply them. In make, the surround sets f and c, the adaptation degree d sets the gain of each
 * cone channel, the luminance sets fl and the background sets n. The white point then goes through
 * the same compression as a colour would, which gives aw and therefore has to come last.
 */
#include "core/theme/hct/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora::hct {

namespace {
double lerp(double start, double stop, double amount) {
    return (1.0 - amount) * start + amount * stop;
}
} // namespace

ViewingConditions ViewingConditions::make(const Vec3& whitePoint, double adaptingLuminance,
                                          double backgroundLstar, double surround,
                                          bool discountingIlluminant) {
    // A pitch-black background makes the background induction factor infinite.
    backgroundLstar = std::max(0.1, backgroundLstar);
    const Vec3 white = multiply(kCam16ConeFromXyz, whitePoint);

    // Surround 0 gives f 0.8 and c 0.525, 1 gives 0.9 and 0.59, 2 gives 1.0 and 0.69.
    const double f = 0.8 + surround / 10.0;
    const double c =
        f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = discountingIlluminant
                   ? 1.0
                   : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);

    ViewingConditions vc;
    vc.nc = f;
    vc.c = c;
    // At d = 1 the gain brings white's response to 100 in each channel; at d = 0 it is 1 and
    // changes nothing.
    for (std::size_t i = 0; i < 3; ++i)
        vc.rgbD[i] = d * (100.0 / white[i]) + 1.0 - d;

    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.flRoot = std::pow(vc.fl, 0.25);
    vc.n = yFromLstar(backgroundLstar) / whitePoint[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;

    Vec3 adapted{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * white[i] / 100.0, 0.42);
        adapted[i] = 400.0 * factor / (factor + 27.13);
    }
    // The weights equal those of p2 in Cam16::fromXyz, so the white point itself gets a lightness
    // of 100.
    vc.aw = (2.0 * adapted[0] + adapted[1] + 0.05 * adapted[2]) * vc.nbb;
    return vc;
}

const ViewingConditions& ViewingConditions::standard() {
    static const ViewingConditions conditions =
        make(kWhitePointD65, 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

} // namespace lumora::hct

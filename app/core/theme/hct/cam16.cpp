/*
 * Measures a colour in one forward pass: XYZ to cone responses, compression of each response,
 * opponent axes a and b for the hue, then lightness and chroma, from which the other values
 * follow. fromArgb is the entry for 8-bit colours and fixes the standard conditions. The solver
 * runs the same formulas backwards, so the two have to change together.
 */
#include "core/theme/hct/cam16.h"

#include <cmath>
#include <numbers>

namespace lumora::hct {

Cam16 Cam16::fromArgb(QRgb argb) {
    return fromXyz(xyzFromArgb(argb), ViewingConditions::standard());
}

Cam16 Cam16::fromXyz(const Vec3& xyz, const ViewingConditions& vc) {
    const Vec3 cone = multiply(kCam16ConeFromXyz, xyz);
    Vec3 adapted{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double discounted = vc.rgbD[i] * cone[i];
        // The power is taken of the magnitude and the sign put back afterwards, because pow of a
        // negative base with a fractional exponent is NaN.
        const double factor = std::pow(vc.fl * std::abs(discounted) / 100.0, 0.42);
        adapted[i] = std::copysign(1.0, discounted) * 400.0 * factor / (factor + 27.13);
        if (discounted == 0.0)
            adapted[i] = 0.0;
    }
    const auto [rA, gA, bA] = adapted;

    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
    // atan2 yields -180 to 180, so -30 becomes 330.
    if (hue < 0.0)
        hue += 360.0;
    else if (hue >= 360.0)
        hue -= 360.0;

    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    const double q = 4.0 / vc.c * std::sqrt(j / 100.0) * (vc.aw + 4.0) * vc.flRoot;

    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // For black both the numerator and u are 0; the 0.305 keeps the division defined and chroma
    // comes out as 0.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
    const double chroma = alpha * std::sqrt(j / 100.0);

    Cam16 cam;
    cam.hue = hue;
    cam.chroma = chroma;
    cam.j = j;
    cam.q = q;
    cam.m = chroma * vc.flRoot;
    cam.s = 50.0 * std::sqrt(alpha * vc.c / (vc.aw + 4.0));
    return cam;
}

} // namespace lumora::hct

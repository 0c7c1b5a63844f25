/*
 * Moves colours between 8-bit sRGB, linear RGB, XYZ and L*, with 0 to 100 as the scale for linear
 * light and Y. The larger conversions chain the small ones: an ARGB value is linearised,
 * multiplied into XYZ, and its Y alone gives L*. No function keeps state, and alpha is dropped on
 * the way in.
 */
#include "core/theme/hct/color_math.h"

#include <algorithm>
#include <cmath>

namespace lumora::hct {

namespace {
// These values make the two branches of labF meet: at t = 216/24389 the cube root and the straight
// line both give 6/29, about 0.207.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
} // namespace

Vec3 multiply(const std::array<Vec3, 3>& matrix, const Vec3& vector) {
    Vec3 result{};
    for (std::size_t row = 0; row < 3; ++row) {
        result[row] =
            matrix[row][0] * vector[0] + matrix[row][1] * vector[1] + matrix[row][2] * vector[2];
    }
    return result;
}

double linearized(int channel) {
    const double normalized = channel / 255.0;
    // Channel 10 (0.0392) still takes the straight part of the curve, channel 11 (0.0431) the
    // power part.
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double trueDelinearized(double linear) {
    const double normalized = linear / 100.0;
    const double encoded = normalized <= 0.0031308
                               ? normalized * 12.92
                               : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return encoded * 255.0;
}

int delinearized(double linear) {
    // std::round rounds halves away from zero, which the 8-bit encoding requires.
    const double rounded = std::round(trueDelinearized(linear));
    // Clamping has to precede packing, since qRgb keeps only the low eight bits and 256 would turn
    // into 0.
    return static_cast<int>(std::clamp(rounded, 0.0, 255.0));
}

QRgb argbFromRgb(int red, int green, int blue) {
    return qRgb(red, green, blue);
}

QRgb argbFromLinearRgb(const Vec3& linear) {
    return argbFromRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Vec3 linearRgbFromArgb(QRgb argb) {
    return {linearized(qRed(argb)), linearized(qGreen(argb)), linearized(qBlue(argb))};
}

Vec3 xyzFromArgb(QRgb argb) {
    return multiply(kXyzFromLinearRgb, linearRgbFromArgb(argb));
}

double labF(double t) {
    if (t > kEpsilon)
        return std::cbrt(t);
    return (kKappa * t + 16.0) / 116.0;
}

double labInvF(double ft) {
    const double cubed = ft * ft * ft;
    if (cubed > kEpsilon)
        return cubed;
    return (116.0 * ft - 16.0) / kKappa;
}

double yFromLstar(double lstar) {
    // L* 50 gives (66 / 116) cubed, about 0.184, so Y is about 18.4.
    return 100.0 * labInvF((lstar + 16.0) / 116.0);
}

double lstarFromY(double y) {
    return labF(y / 100.0) * 116.0 - 16.0;
}

double lstarFromArgb(QRgb argb) {
    return lstarFromY(xyzFromArgb(argb)[1]);
}

QRgb argbFromLstar(double lstar) {
    const int component = delinearized(yFromLstar(lstar));
    return argbFromRgb(component, component, component);
}

double sanitizeDegrees(double degrees) {
    // fmod keeps the sign of its input: 390 becomes 30, while -30 stays -30 and needs the extra
    // turn to reach 330.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

} // namespace lumora::hct

#pragma once

#include <QRgb>
#include <array>

// sRGB, linear RGB (0..100), CIE XYZ (D65) and L*a*b* conversions used by the HCT colour space.
namespace lumora::hct {

using Vec3 = std::array<double, 3>;

// The sRGB-to-XYZ matrix rows and the D65 white point that every other constant derives from.
inline constexpr std::array<Vec3, 3> kXyzFromLinearRgb{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};
inline constexpr Vec3 kWhitePointD65{95.047, 100.0, 108.883};

Vec3 multiply(const std::array<Vec3, 3>& matrix, const Vec3& vector);

// An 8-bit sRGB channel to linear light on a 0..100 scale.
double linearized(int channel);
// Linear light (0..100) back to an 8-bit channel, rounded and clamped.
int delinearized(double linear);
// Same curve without rounding: a 0..255 value.
double trueDelinearized(double linear);

QRgb argbFromRgb(int red, int green, int blue);
QRgb argbFromLinearRgb(const Vec3& linear);
Vec3 linearRgbFromArgb(QRgb argb);
Vec3 xyzFromArgb(QRgb argb);

double labF(double t);
double labInvF(double ft);
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(QRgb argb);
// The grey of the given tone.
QRgb argbFromLstar(double lstar);

// Degrees into [0, 360).
double sanitizeDegrees(double degrees);

} // namespace lumora::hct

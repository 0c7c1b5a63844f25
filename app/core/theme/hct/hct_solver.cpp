/*
 * Finds the 8-bit colour for a hue, chroma and L* in two stages. Newton's method first looks for
 * the CAM16 lightness whose colour has the luminance Y of the tone, and that colour is the answer
 * if it lies inside the RGB cube. Otherwise the search moves to the outline of the constant-Y
 * slice through the cube: its corners are narrowed to the one edge that holds the hue, and that
 * edge is bisected down to neighbouring 8-bit levels. The matrices and level tables are computed
 * once, on first use.
 */
#include "core/theme/hct/hct_solver.h"

#include "core/theme/hct/color_math.h"
#include "core/theme/hct/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace lumora::hct {

namespace {

using Matrix = std::array<Vec3, 3>;
constexpr double kPi = std::numbers::pi;
// The middle row of kXyzFromLinearRgb. It must stay equal to that row, or the solved Y no longer
// matches the one lstarFromArgb measures.
constexpr Vec3 kYFromLinearRgb{0.2126, 0.7152, 0.0722};

// The result applies `right` first and `left` second; it starts at zero because the loop adds into
// it.
Matrix product(const Matrix& left, const Matrix& right) {
    Matrix result{};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t k = 0; k < 3; ++k)
                result[r][c] += left[r][k] * right[k][c];
    return result;
}

// Cofactors divided by the determinant, so the matrix must not be singular.
Matrix inverse(const Matrix& m) {
    const double a = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double b = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * a + m[0][1] * b + m[0][2] * c;
    return {{
        {a / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
         (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
        {b / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
         (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
        {c / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
         (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det},
    }};
}

// Linear RGB straight to the cone responses that CAM16 compresses ("scaled discount"), so that
// the compression is the only non-linear step between a candidate colour and its hue.
struct SolverMatrices {
    Matrix scaledDiscountFromLinearRgb;
    Matrix linearRgbFromScaledDiscount;
};

const SolverMatrices& solverMatrices() {
    static const SolverMatrices matrices = [] {
        const ViewingConditions& vc = ViewingConditions::standard();
        Matrix discount{};
        // With fl / 100 folded in here, chromaticAdaptation has only the power left to apply,
        // whereas Cam16::fromXyz applies the factor to each cone response itself.
        for (std::size_t i = 0; i < 3; ++i)
            discount[i][i] = vc.rgbD[i] * vc.fl / 100.0;
        const Matrix forward = product(discount, product(kCam16ConeFromXyz, kXyzFromLinearRgb));
        return SolverMatrices{forward, inverse(forward)};
    }();
    return matrices;
}

// Linear-light levels (0..100) at which an 8-bit channel rounds to the next value: bisecting
// over them stops as soon as the two ends encode to neighbouring 8-bit values.
const std::array<double, 255>& criticalPlanes() {
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> result{};
        for (std::size_t i = 0; i < result.size(); ++i) {
            // Plane i lies halfway between the 8-bit values i and i + 1, so 256 values have 255
            // planes. Plane 0 is at 0.5 / 255, which is about 0.015 in linear light.
            const double encoded = (static_cast<double>(i) + 0.5) / 255.0;
            result[i] = 100.0 * (encoded <= 0.040449936 ? encoded / 12.92
                                                        : std::pow((encoded + 0.055) / 1.055, 2.4));
        }
        return result;
    }();
    return planes;
}

double sanitizeRadians(double angle) {
    // The four added turns make the argument of fmod positive for the difference of two atan2
    // results, which is never below -2 pi. A difference of -pi/2 comes out as 3 pi/2.
    return std::fmod(angle + kPi * 8.0, kPi * 2.0);
}

double signum(double value) {
    return value < 0.0 ? -1.0 : value > 0.0 ? 1.0 : 0.0;
}

double chromaticAdaptation(double component) {
    const double af = std::pow(std::abs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
    const double magnitude = std::abs(adapted);
    // Solves the compression formula for its power term. A magnitude above 400 would make the
    // quotient negative and the power NaN, which the lower bound of 0 prevents.
    const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Hue in radians, from -pi to pi. The a and b formulas are those of Cam16::fromXyz and have to
// stay the same, or the solver would aim at a different hue from the one measured later.
double hueOf(const Vec3& linearRgb) {
    const Vec3 scaled = multiply(solverMatrices().scaledDiscountFromLinearRgb, linearRgb);
    const double rA = chromaticAdaptation(scaled[0]);
    const double gA = chromaticAdaptation(scaled[1]);
    const double bA = chromaticAdaptation(scaled[2]);
    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    return std::atan2(b, a);
}

// True when a turn in the direction of growing angles, starting at a, meets b before c. Because
// both distances are reduced to one turn, it works across the seam at pi: for a = 3, b = -3, c =
// -2 the distances are about 0.28 and 1.28, so the result is true.
bool areInCyclicOrder(double a, double b, double c) {
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3& source, double t, const Vec3& target) {
    return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
            source[2] + (target[2] - source[2]) * t};
}

Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, std::size_t axis) {
    // The point on the line through both ends whose value on `axis` is `coordinate`. The ends must
    // differ on that axis, or this divides by zero; bisectToLimit skips axes on which they agree.
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x) {
    return 0.0 <= x && x <= 100.0;
}

// The n-th of the 12 points where the plane of constant Y meets an edge of the linear RGB cube,
// or nothing when that edge does not reach the plane.
std::optional<Vec3> nthVertex(double y, int n) {
    const auto [kR, kG, kB] = kYFromLinearRgb;
    // Two channels are fixed at a corner and the third is solved from Y: red for n below 4, green
    // for 4 to 7, blue from 8 on. For n = 6, coordA is 100 and coordB 0, so green is solved with
    // red 0 and blue 100.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    Vec3 vertex{};
    std::size_t free = 0;
    if (n < 4) {
        vertex = {(y - coordA * kG - coordB * kB) / kR, coordA, coordB};
        free = 0;
    } else if (n < 8) {
        vertex = {coordB, (y - coordB * kR - coordA * kB) / kG, coordA};
        free = 1;
    } else {
        vertex = {coordA, coordB, (y - coordA * kR - coordB * kG) / kB};
        free = 2;
    }
    // With Y 50 and the other channels at 0, red would have to be about 235, so that edge is
    // missed; green needs only about 70, so that edge is hit.
    if (!isBounded(vertex[free]))
        return std::nullopt;
    return vertex;
}

// The edge segment of the constant-Y slice of the cube that the target hue falls on.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
    Vec3 left{-1.0, -1.0, -1.0};
    Vec3 right = left;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const std::optional<Vec3> mid = nthVertex(y, n);
        if (!mid)
            continue;
        const double midHue = hueOf(*mid);
        if (!initialized) {
            // The first corner serves as both ends, so the arc from left to right is still the
            // whole circle.
            left = right = *mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // While the arc is uncut its ends are the same corner and a cyclic test between them would
        // say nothing, so the second corner found is accepted directly. Later corners matter only
        // if they lie inside the remaining arc.
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            // Keeps the target hue between leftHue and rightHue; whichever end is replaced, the
            // half without the target is dropped.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = *mid;
                rightHue = midHue;
            } else {
                left = *mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

Vec3 bisectToLimit(double y, double targetHue) {
    auto [left, right] = bisectToSegment(y, targetHue);
    double leftHue = hueOf(left);
    const auto& planes = criticalPlanes();
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane = 0;
        int rPlane = 0;
        const double leftEncoded = trueDelinearized(left[axis]);
        const double rightEncoded = trueDelinearized(right[axis]);
        // Plane i sits at encoded value i + 0.5, so subtracting 0.5 gives a plane index. Rounding
        // goes outwards so that the planes enclose the segment: encoded ends 10.2 and 20.9 give
        // planes 9 and 21. The lower index can be -1 and the upper 255.
        if (left[axis] < right[axis]) {
            lPlane = static_cast<int>(std::floor(leftEncoded - 0.5));
            rPlane = static_cast<int>(std::ceil(rightEncoded - 0.5));
        } else {
            lPlane = static_cast<int>(std::ceil(leftEncoded - 0.5));
            rPlane = static_cast<int>(std::floor(rightEncoded - 0.5));
        }
        // Eight halvings are enough, since the widest span, from -1 to 255, is 256 planes. The
        // middle plane lies strictly between the ends while they are more than 1 apart, so it
        // remains a valid index from 0 to 254.
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid =
                setCoordinate(left, planes[static_cast<std::size_t>(mPlane)], right, axis);
            const double midHue = hueOf(mid);
            // Only leftHue has to follow the bisection, because the test measures both distances
            // from the left end.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    // The ends may lie on planes where rounding flips to the next value, so the point between them
    // is returned.
    return lerpPoint(left, 0.5, right);
}

// Newton's method on CAM16 lightness J for the requested hue and chroma; succeeds when the
// colour is inside the gamut and returns nothing otherwise.
std::optional<QRgb> findResultByJ(double hueRadians, double chroma, double y) {
    const ViewingConditions& vc = ViewingConditions::standard();
    const Matrix& toLinear = solverMatrices().linearRgbFromScaledDiscount;
    // Starting guess for J from Y: a Y of 18.4 starts at about 47.
    double j = std::sqrt(y) * 11.0;
    // This and p1 undo the chroma factors of Cam16::fromXyz. They do not depend on J, so they stay
    // outside the loop.
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // Zero chroma or lightness would otherwise lead to a division by zero or a pointless one;
        // t is then 0 and the candidate is a grey.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // The distance from the neutral axis that yields t at this hue; a and b are its two
        // components.
        const double gamma =
            23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        // Inverts the linear step that forms p2, a and b from the compressed responses. With a = b
        // = 0 the three responses are equal, as for a grey.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled{inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA),
                          inverseChromaticAdaptation(bA)};
        const Vec3 linear = multiply(toLinear, scaled);
        if (linear[0] < 0.0 || linear[1] < 0.0 || linear[2] < 0.0)
            return std::nullopt;
        const double fnj = kYFromLinearRgb[0] * linear[0] + kYFromLinearRgb[1] * linear[1] +
                           kYFromLinearRgb[2] * linear[2];
        // fnj is the divisor of the Newton step below, so zero must not get there.
        if (fnj <= 0.0)
            return std::nullopt;
        // The fifth round accepts whatever Y it has reached. The limit of 100.01 leaves room for
        // rounding error, which delinearized clamps away.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01)
                return std::nullopt;
            return argbFromLinearRgb(linear);
        }
        // Y grows roughly with the square of J, hence the halved Newton step.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return std::nullopt;
}

} // namespace

QRgb solveToArgb(double hueDegrees, double chroma, double lstar) {
    // Almost no chroma means hue has no effect, and at the ends of the tone range only black or
    // white is possible. Returning here also keeps Y above 0 for the Newton start.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * kPi;
    const double y = yFromLstar(lstar);
    if (const std::optional<QRgb> exact = findResultByJ(hueRadians, chroma, y))
        return *exact;
    return argbFromLinearRgb(bisectToLimit(y, hueRadians));
}

} // namespace lumora::hct

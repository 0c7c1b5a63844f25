/*
 * Turns a seed colour into a full set of role colours and blends two such sets. fromSeed() derives
 * the tonal palettes, then walks a constant table that names a palette and two tones for each
 * role, and stores each result at the role's own index. lerp() works on those stored colours
 * without going back to the palettes. A compile-time check keeps the table and the Role enum in
 * step.
 */
#include "core/theme/color_scheme.h"

#include "core/theme/tonal_spot_palettes.h"

namespace lumora {

namespace {

// One table row: a role, the palette it draws from and its tone in light and dark. The palette is
// a pointer to member, so the table can be constexpr and be applied to whichever palettes a seed
// produces. Tones run from 0, black, to 100, white.
struct RoleTone {
    ColorScheme::Role role;
    hct::TonalPalette TonalSpotPalettes::*palette;
    int light;
    int dark;
};

// At standard contrast these tones already meet every contrast and tone-distance constraint of
// the dynamic scheme, so no role needs adjusting and the scheme is a lookup.
constexpr std::array<RoleTone, ColorScheme::roleCount> kRoleTones{{
    {ColorScheme::Role::Primary, &TonalSpotPalettes::primary, 40, 80},
    {ColorScheme::Role::OnPrimary, &TonalSpotPalettes::primary, 100, 20},
    {ColorScheme::Role::PrimaryContainer, &TonalSpotPalettes::primary, 90, 30},
    {ColorScheme::Role::OnPrimaryContainer, &TonalSpotPalettes::primary, 30, 90},
    {ColorScheme::Role::Secondary, &TonalSpotPalettes::secondary, 40, 80},
    {ColorScheme::Role::OnSecondary, &TonalSpotPalettes::secondary, 100, 20},
    {ColorScheme::Role::SecondaryContainer, &TonalSpotPalettes::secondary, 90, 30},
    {ColorScheme::Role::OnSecondaryContainer, &TonalSpotPalettes::secondary, 30, 90},
    {ColorScheme::Role::Tertiary, &TonalSpotPalettes::tertiary, 40, 80},
    {ColorScheme::Role::OnTertiary, &TonalSpotPalettes::tertiary, 100, 20},
    {ColorScheme::Role::TertiaryContainer, &TonalSpotPalettes::tertiary, 90, 30},
    {ColorScheme::Role::OnTertiaryContainer, &TonalSpotPalettes::tertiary, 30, 90},
    {ColorScheme::Role::Error, &TonalSpotPalettes::error, 40, 80},
    {ColorScheme::Role::OnError, &TonalSpotPalettes::error, 100, 20},
    {ColorScheme::Role::ErrorContainer, &TonalSpotPalettes::error, 90, 30},
    {ColorScheme::Role::OnErrorContainer, &TonalSpotPalettes::error, 30, 90},
    {ColorScheme::Role::Background, &TonalSpotPalettes::neutral, 98, 6},
    {ColorScheme::Role::OnBackground, &TonalSpotPalettes::neutral, 10, 90},
    {ColorScheme::Role::Surface, &TonalSpotPalettes::neutral, 98, 6},
    {ColorScheme::Role::OnSurface, &TonalSpotPalettes::neutral, 10, 90},
    {ColorScheme::Role::SurfaceDim, &TonalSpotPalettes::neutral, 87, 6},
    {ColorScheme::Role::SurfaceBright, &TonalSpotPalettes::neutral, 98, 24},
    {ColorScheme::Role::SurfaceContainerLowest, &TonalSpotPalettes::neutral, 100, 4},
    {ColorScheme::Role::SurfaceContainerLow, &TonalSpotPalettes::neutral, 96, 10},
    {ColorScheme::Role::SurfaceContainer, &TonalSpotPalettes::neutral, 94, 12},
    {ColorScheme::Role::SurfaceContainerHigh, &TonalSpotPalettes::neutral, 92, 17},
    {ColorScheme::Role::SurfaceContainerHighest, &TonalSpotPalettes::neutral, 90, 22},
    {ColorScheme::Role::SurfaceVariant, &TonalSpotPalettes::neutralVariant, 90, 30},
    {ColorScheme::Role::OnSurfaceVariant, &TonalSpotPalettes::neutralVariant, 30, 80},
    {ColorScheme::Role::Outline, &TonalSpotPalettes::neutralVariant, 50, 60},
    {ColorScheme::Role::OutlineVariant, &TonalSpotPalettes::neutralVariant, 80, 30},
    {ColorScheme::Role::InverseSurface, &TonalSpotPalettes::neutral, 20, 90},
    {ColorScheme::Role::InverseOnSurface, &TonalSpotPalettes::neutral, 95, 20},
    {ColorScheme::Role::InversePrimary, &TonalSpotPalettes::primary, 80, 40},
    {ColorScheme::Role::Shadow, &TonalSpotPalettes::neutral, 0, 0},
    {ColorScheme::Role::Scrim, &TonalSpotPalettes::neutral, 0, 0},
    {ColorScheme::Role::SurfaceTint, &TonalSpotPalettes::primary, 40, 80},
}};

// Ordered like the enum so that a role added to one but not the other fails to compile instead of
// silently staying black.
constexpr bool coversEveryRoleInOrder() {
    // Row i must hold the role whose value is i. If the last row were left out, slot 36 would be
    // zero-filled and read as Primary instead of SurfaceTint, and the check would fail.
    for (std::size_t i = 0; i < kRoleTones.size(); ++i) {
        if (kRoleTones[i].role != static_cast<ColorScheme::Role>(i))
            return false;
    }
    return true;
}
static_assert(coversEveryRoleInOrder());

} // namespace

// The palettes do not depend on the brightness; `dark` only selects the tone column. Primary, for
// example, is tone 40 of the primary palette in light and tone 80 in dark.
ColorScheme ColorScheme::fromSeed(QRgb seed, bool dark) {
    const TonalSpotPalettes palettes = TonalSpotPalettes::fromSeed(seed);
    ColorScheme scheme;
    scheme.m_seed = seed;
    scheme.m_dark = dark;
    for (const RoleTone& entry : kRoleTones) {
        // Applies the row's pointer to member to this seed's palettes, by reference to avoid a
        // copy for each role.
        const hct::TonalPalette& palette = palettes.*entry.palette;
        scheme.m_colors[static_cast<std::size_t>(entry.role)] =
            palette.tone(dark ? entry.dark : entry.light);
    }
    return scheme;
}

ColorScheme ColorScheme::lerp(const ColorScheme& from, const ColorScheme& to, double t) {
    auto mix = [t](QRgb a, QRgb b) {
        // Rounds to the nearest step, then clamps, so a `t` beyond 0 to 1 cannot spill into the
        // neighbouring channel. From 0 to 255 at t = 0.5 gives 127.5, stored as 128; from 200 to
        // 250 at t = 1.5 gives 275, stored as 255.
        auto channel = [t](int x, int y) { return qBound(0, qRound(x + (y - x) * t), 255); };
        return qRgba(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                     channel(qBlue(a), qBlue(b)), channel(qAlpha(a), qAlpha(b)));
    };
    // The seed and the dark flag cannot be blended, so they come from the nearer side, with `to`
    // winning at exactly 0.5. A blended scheme therefore does not match what fromSeed() would give
    // for its seed.
    ColorScheme blended = t < 0.5 ? from : to;
    for (std::size_t i = 0; i < roleCount; ++i)
        blended.m_colors[i] = mix(from.m_colors[i], to.m_colors[i]);
    return blended;
}

} // namespace lumora

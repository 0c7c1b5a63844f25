/*
 * Declares a colour scheme as a flat array of ARGB values indexed by role. fromSeed() fills the
 * array and lerp() blends two of them; the named getters all pass through color() and argb() to
 * read one slot. Code can ask for a role by enum value, while QML uses one property per role. The
 * public interface has no setters, so a scheme changes only by being replaced.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace lumora {

// The Material 3 colour roles of one brightness, generated from a seed with the tonal-spot
// variant at standard contrast. A value type: QML reads every role as a `color` property.
class ColorScheme {
    // Each role needs its own property and getter because a READ function takes no argument, so
    // color(Role) cannot serve. A new role therefore touches the property list, the enum,
    // roleCount, the getters and the tone table.
    Q_GADGET
    QML_VALUE_TYPE(colorScheme)
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(QColor seed READ seed CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim CONSTANT)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface CONSTANT)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint CONSTANT)

public:
    // Each value is used directly as an index into m_colors, so they must run from 0 without gaps
    // or explicit numbers. SurfaceTint, at 36, fills the last of the 37 slots; a new role needs
    // roleCount raised and a tone table row at the same position.
    enum class Role {
        Primary,
        OnPrimary,
        PrimaryContainer,
        OnPrimaryContainer,
        Secondary,
        OnSecondary,
        SecondaryContainer,
        OnSecondaryContainer,
        Tertiary,
        OnTertiary,
        TertiaryContainer,
        OnTertiaryContainer,
        Error,
        OnError,
        ErrorContainer,
        OnErrorContainer,
        Background,
        OnBackground,
        Surface,
        OnSurface,
        SurfaceDim,
        SurfaceBright,
        SurfaceContainerLowest,
        SurfaceContainerLow,
        SurfaceContainer,
        SurfaceContainerHigh,
        SurfaceContainerHighest,
        SurfaceVariant,
        OnSurfaceVariant,
        Outline,
        OutlineVariant,
        InverseSurface,
        InverseOnSurface,
        InversePrimary,
        Shadow,
        Scrim,
        SurfaceTint,
    };
    // Registers the role names with the meta-object system, so they can be looked up at run time.
    Q_ENUM(Role)
    static constexpr std::size_t roleCount = 37;

    // A scheme made of black on black, for bindings that need a value before a theme exists.
    ColorScheme() = default;
    // Computes every role up front, so reading a colour later costs only an array access.
    static ColorScheme fromSeed(QRgb seed, bool dark);
    // Every role blended channel by channel, `t` = 0 gives `from`, 1 gives `to`; used to animate
    // a theme change.
    static ColorScheme lerp(const ColorScheme& from, const ColorScheme& to, double t);

    bool isDark() const { return m_dark; }
    // The seed as it was passed in, which need not equal primary(): that one is a tone from the
    // generated palette. After a blend it is the seed of the nearer side.
    QColor seed() const { return QColor::fromRgba(m_seed); }
    // No range check: `role` must be one of the enumerators, as a number cast to Role could index
    // past the array.
    QRgb argb(Role role) const { return m_colors[static_cast<std::size_t>(role)]; }
    // fromRgba() keeps the alpha byte, which fromRgb() would ignore and replace with opaque.
    QColor color(Role role) const { return QColor::fromRgba(argb(role)); }

    // An "on" role is the content colour for the role it is named after, and the two swap ends
    // with the brightness: primary and onPrimary use tones 40 and 100 in light, 80 and 20 in dark.
    QColor primary() const { return color(Role::Primary); }
    QColor onPrimary() const { return color(Role::OnPrimary); }
    QColor primaryContainer() const { return color(Role::PrimaryContainer); }
    QColor onPrimaryContainer() const { return color(Role::OnPrimaryContainer); }
    QColor secondary() const { return color(Role::Secondary); }
    QColor onSecondary() const { return color(Role::OnSecondary); }
    QColor secondaryContainer() const { return color(Role::SecondaryContainer); }
    QColor onSecondaryContainer() const { return color(Role::OnSecondaryContainer); }
    QColor tertiary() const { return color(Role::Tertiary); }
    QColor onTertiary() const { return color(Role::OnTertiary); }
    QColor tertiaryContainer() const { return color(Role::TertiaryContainer); }
    QColor onTertiaryContainer() const { return color(Role::OnTertiaryContainer); }
    QColor error() const { return color(Role::Error); }
    QColor onError() const { return color(Role::OnError); }
    QColor errorContainer() const { return color(Role::ErrorContainer); }
    QColor onErrorContainer() const { return color(Role::OnErrorContainer); }
    // Background and surface use the same palette and tones, as do onBackground and onSurface, so
    // each pair has equal colours in a generated scheme.
    QColor background() const { return color(Role::Background); }
    QColor onBackground() const { return color(Role::OnBackground); }
    QColor surface() const { return color(Role::Surface); }
    QColor onSurface() const { return color(Role::OnSurface); }
    // Tone 87 in light but 6 in dark, where it equals surface; surfaceBright is the reverse, equal
    // to surface in light at 98 and raised to 24 in dark.
    QColor surfaceDim() const { return color(Role::SurfaceDim); }
    QColor surfaceBright() const { return color(Role::SurfaceBright); }
    // From lowest to highest, the five containers darken in light mode (tones 100, 96, 94, 92, 90)
    // and lighten in dark mode (4, 10, 12, 17, 22), so a higher one stands out more in both.
    QColor surfaceContainerLowest() const { return color(Role::SurfaceContainerLowest); }
    QColor surfaceContainerLow() const { return color(Role::SurfaceContainerLow); }
    QColor surfaceContainer() const { return color(Role::SurfaceContainer); }
    QColor surfaceContainerHigh() const { return color(Role::SurfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return color(Role::SurfaceContainerHighest); }
    QColor surfaceVariant() const { return color(Role::SurfaceVariant); }
    QColor onSurfaceVariant() const { return color(Role::OnSurfaceVariant); }
    QColor outline() const { return color(Role::Outline); }
    QColor outlineVariant() const { return color(Role::OutlineVariant); }
    // The inverse roles borrow from the opposite brightness: inverseSurface is tone 20 in light
    // and 90 in dark, and inversePrimary takes the tone primary has in the other mode.
    QColor inverseSurface() const { return color(Role::InverseSurface); }
    QColor inverseOnSurface() const { return color(Role::InverseOnSurface); }
    QColor inversePrimary() const { return color(Role::InversePrimary); }
    // Shadow and scrim are tone 0, black, in both brightnesses.
    QColor shadow() const { return color(Role::Shadow); }
    QColor scrim() const { return color(Role::Scrim); }
    // Same palette and tones as primary, kept as a separate role.
    QColor surfaceTint() const { return color(Role::SurfaceTint); }

    // Compares the seed and the flag as well as the colours, so two schemes that look alike but
    // come from different seeds are unequal.
    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;

private:
    // Opaque black until fromSeed() or lerp() replaces it.
    QRgb m_seed = 0xFF000000u;
    bool m_dark = false;
    // The braces zero each slot. Without them a default scheme would hold indeterminate values,
    // which the getters and operator== would then read.
    std::array<QRgb, roleCount> m_colors{};
};

} // namespace lumora

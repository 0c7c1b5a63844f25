/*
 * Builds whole themes from an accent colour and a brightness, and blends two of them. build() and
 * the default constructor both end in the private constructor, which takes some colours from the
 * generated scheme and picks the others from fixed light and dark pairs. lerp() copies one side
 * whole, then replaces the colours.
 */
#include "core/theme/app_theme.h"

#include "core/theme/theme_state.h"

namespace lumora {

namespace {

QColor lightOrDark(bool dark, QRgb light, QRgb darkColor) {
    return QColor::fromRgba(dark ? darkColor : light);
}

} // namespace

AppTheme::AppTheme()
    : AppTheme([] {
        // QML default-constructs value types freely; generate the fallback scheme only once.
        static const ColorScheme fallback = ColorScheme::fromSeed(defaultAccentColor, false);
        return fallback;
    }()) {}

// m_dark and m_typography are read by later initialisers, so both must stay declared ahead of the
// members that use them.
AppTheme::AppTheme(const ColorScheme& scheme)
    : m_dark(scheme.isDark())
    , m_scheme(scheme)
    , m_typography(TypeScale::material3())
    , m_pageBackground(lightOrDark(m_dark, 0xFFF5F5F5u, 0xFF0F0F0Fu))
    , m_barSurface(lightOrDark(m_dark, 0xFFFFFFFFu, 0xFF1A1A1Au))
    , m_topBarForeground(scheme.onSurface())
    , m_navigationIndicator(scheme.primaryContainer())
    , m_navigationLabel(m_typography.labelMedium)
    , m_cardBackground(lightOrDark(m_dark, 0xFFFFFFFFu, 0xFF1E1E1Eu))
    , m_textFieldFill(lightOrDark(m_dark, 0xFFEEEEEEu, 0xFF262626u))
    , m_textFieldFocusedBorderColor(scheme.primary()) {}

AppTheme AppTheme::build(const QColor& accentColor, Brightness brightness) {
    return AppTheme(ColorScheme::fromSeed(accentColor.rgba(), brightness == Brightness::Dark));
}

AppTheme AppTheme::lerp(const AppTheme& from, const AppTheme& to, double t) {
    auto mix = [t](const QColor& a, const QColor& b) {
        return QColor::fromRgbF(
            a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
    };
    // The copy settles whatever is not mixed below: t = 0.49 keeps the flags, text styles and
    // sizes of `from`, t = 0.5 already has those of `to`. ColorScheme::lerp() switches at the same
    // point, so m_dark and the scheme's own flag agree.
    AppTheme blended = t < 0.5 ? from : to;
    blended.m_scheme = ColorScheme::lerp(from.m_scheme, to.m_scheme, t);
    blended.m_pageBackground = mix(from.m_pageBackground, to.m_pageBackground);
    blended.m_barSurface = mix(from.m_barSurface, to.m_barSurface);
    blended.m_topBarForeground = mix(from.m_topBarForeground, to.m_topBarForeground);
    blended.m_navigationIndicator = mix(from.m_navigationIndicator, to.m_navigationIndicator);
    blended.m_cardBackground = mix(from.m_cardBackground, to.m_cardBackground);
    blended.m_textFieldFill = mix(from.m_textFieldFill, to.m_textFieldFill);
    blended.m_textFieldFocusedBorderColor =
        mix(from.m_textFieldFocusedBorderColor, to.m_textFieldFocusedBorderColor);
    return blended;
}

} // namespace lumora

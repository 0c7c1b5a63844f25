/*
 * Carries the accent colour and the theme mode as one value that QML can read and C++ can compare
 * and copy.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <optional>

namespace lumora {

namespace ThemeModeNs {
// Gives the namespace a meta-object, which Q_ENUM_NS needs to register the enum.
Q_NAMESPACE
enum class ThemeMode { System, Light, Dark };
Q_ENUM_NS(ThemeMode)
} // namespace ThemeModeNs
using ThemeModeNs::ThemeMode;

// What a fresh installation shows: dark, on the violet seed.
inline constexpr QRgb defaultAccentColor = 0xFF6750A4;
inline constexpr ThemeMode defaultThemeMode = ThemeMode::Dark;

// The two theme choices of the user. Immutable: changes go through copyWith.
class ThemeState {
    Q_GADGET
    Q_PROPERTY(QColor accentColor READ accentColor CONSTANT)
    Q_PROPERTY(lumora::ThemeModeNs::ThemeMode themeMode READ themeMode CONSTANT)
public:
    ThemeState() = default;
    ThemeState(QColor accentColor, ThemeMode themeMode)
        : m_accentColor(accentColor)
        , m_themeMode(themeMode) {}

    QColor accentColor() const { return m_accentColor; }
    ThemeMode themeMode() const { return m_themeMode; }

    // An empty argument keeps the current value: copyWith(std::nullopt, ThemeMode::Light) changes
    // the mode and leaves the accent.
    ThemeState copyWith(std::optional<QColor> accentColor = {},
                        std::optional<ThemeMode> themeMode = {}) const {
        return ThemeState(accentColor.value_or(m_accentColor), themeMode.value_or(m_themeMode));
    }

    bool operator==(const ThemeState& other) const {
        // rgba() compares 8-bit channels, alpha included, so one colour held as HSL and as RGB
        // counts as equal, where QColor's own == would tell them apart.
        return m_accentColor.rgba() == other.m_accentColor.rgba() &&
               m_themeMode == other.m_themeMode;
    }

private:
    QColor m_accentColor = QColor::fromRgba(defaultAccentColor);
    ThemeMode m_themeMode = defaultThemeMode;
};

} // namespace lumora

Q_DECLARE_METATYPE(lumora::ThemeState)

/*
 * Turns two lists of role names into QObject classes whose colours QML can bind to one by one, and
 * adds a third class with fixed text styles. Each list is expanded four times in its class, for
 * property, getter, signal and member, and once more in the matching assign, so a name added to a
 * list reaches all five places together. The getters only return the stored copy; assign is what
 * changes it and emits the signals. Until the first assign the colours are invalid QColors, so
 * that call has to come before they are of use.
 */
#pragma once

#include "core/theme/app_theme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Each colour role reaches QML as its own property with its own change signal, so that a theme
// change re-evaluates only the bindings of the roles whose colour moved (and copies one QColor
// each, never a whole theme). The role lists below are written once and expanded into the
// properties, getters, signals and updates of the classes; moc expands them like any macro.

// Material 3 roles of the generated scheme: property name, ColorScheme::Role.
#define LUMORA_SCHEME_ROLES(X)                                                                     \
    X(primary, Primary)                                                                            \
    X(onPrimary, OnPrimary)                                                                        \
    X(primaryContainer, PrimaryContainer)                                                          \
    X(onPrimaryContainer, OnPrimaryContainer)                                                      \
    X(secondary, Secondary)                                                                        \
    X(onSecondary, OnSecondary)                                                                    \
    X(secondaryContainer, SecondaryContainer)                                                      \
    X(onSecondaryContainer, OnSecondaryContainer)                                                  \
    X(tertiary, Tertiary)                                                                          \
    X(onTertiary, OnTertiary)                                                                      \
    X(tertiaryContainer, TertiaryContainer)                                                        \
    X(onTertiaryContainer, OnTertiaryContainer)                                                    \
    X(error, Error)                                                                                \
    X(onError, OnError)                                                                            \
    X(errorContainer, ErrorContainer)                                                              \
    X(onErrorContainer, OnErrorContainer)                                                          \
    X(background, Background)                                                                      \
    X(onBackground, OnBackground)                                                                  \
    X(surface, Surface)                                                                            \
    X(onSurface, OnSurface)                                                                        \
    X(surfaceDim, SurfaceDim)                                                                      \
    X(surfaceBright, SurfaceBright)                                                                \
    X(surfaceContainerLowest, SurfaceContainerLowest)                                              \
    X(surfaceContainerLow, SurfaceContainerLow)                                                    \
    X(surfaceContainer, SurfaceContainer)                                                          \
    X(surfaceContainerHigh, SurfaceContainerHigh)                                                  \
    X(surfaceContainerHighest, SurfaceContainerHighest)                                            \
    X(surfaceVariant, SurfaceVariant)                                                              \
    X(onSurfaceVariant, OnSurfaceVariant)                                                          \
    X(outline, Outline)                                                                            \
    X(outlineVariant, OutlineVariant)                                                              \
    X(inverseSurface, InverseSurface)                                                              \
    X(inverseOnSurface, InverseOnSurface)                                                          \
    X(inversePrimary, InversePrimary)                                                              \
    X(shadow, Shadow)                                                                              \
    X(scrim, Scrim)                                                                                \
    X(surfaceTint, SurfaceTint)

// The app's own surfaces (AppTheme getters of the same name).
#define LUMORA_SURFACE_ROLES(X)                                                                    \
    X(pageBackground)                                                                              \
    X(barSurface)                                                                                  \
    X(topBarBackground)                                                                            \
    X(topBarForeground)                                                                            \
    X(navigationBarBackground)                                                                     \
    X(navigationIndicator)                                                                         \
    X(cardBackground)                                                                              \
    X(textFieldFill)                                                                               \
    X(textFieldFocusedBorderColor)

// The trailing `...` lets one macro serve both lists: X(primary, Primary) passes a role that is
// dropped here, while X(pageBackground) passes nothing more. For primary the result is
// Q_PROPERTY(QColor primary READ primary NOTIFY primaryChanged), so the getter and signal macros
// below must keep building their names from the same word. No WRITE is declared, which leaves QML
// unable to set a colour.
#define LUMORA_COLOR_PROPERTY(name, ...) Q_PROPERTY(QColor name READ name NOTIFY name##Changed)
// For primary this gives a getter that returns m_primary. It returns by value, so a caller that
// keeps the result does not see later changes and has to read again after the signal.
#define LUMORA_COLOR_GETTER(name, ...)                                                             \
    QColor name() const {                                                                          \
        return m_##name;                                                                           \
    }
// The signal carries no colour: a binding that hears it calls the getter again, which is why
// assign stores the new value before it emits. NOTIFY and the emit in assign both spell this name,
// such as primaryChanged.
#define LUMORA_COLOR_SIGNAL(name, ...) void name##Changed();
// The prefix keeps the field apart from the getter of the same name, and assign pastes together
// the same m_ name. The field starts as an invalid QColor, which differs from every valid one, so
// the first valid colour assigned signals a change.
#define LUMORA_COLOR_MEMBER(name, ...) QColor m_##name;

namespace lumora {

// `Theme.scheme.primary` and the other roles of the scheme of the moment.
class SchemeColors : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    LUMORA_SCHEME_ROLES(LUMORA_COLOR_PROPERTY)

public:
    using QObject::QObject;
    // The getters are public under the role's own name, so C++ reads onPrimary() where QML reads
    // `Theme.scheme.onPrimary`.
    LUMORA_SCHEME_ROLES(LUMORA_COLOR_GETTER)

    // Takes every role of `scheme`; only roles whose colour differs signal a change.
    void assign(const ColorScheme& scheme);

Q_SIGNALS:
    // This expansion has to stay under Q_SIGNALS: moc writes the bodies of the functions declared
    // there, and without them the emits in assign would have nothing to link to.
    LUMORA_SCHEME_ROLES(LUMORA_COLOR_SIGNAL)

private:
    // One field for each role, private so that no outside write can bypass assign and go
    // unsignalled.
    LUMORA_SCHEME_ROLES(LUMORA_COLOR_MEMBER)
};

// `Theme.surfaces.pageBackground` and the app's other surface colours.
class SurfaceColors : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    LUMORA_SURFACE_ROLES(LUMORA_COLOR_PROPERTY)

public:
    using QObject::QObject;
    // A surface entry is a single word that names both the getter here and the AppTheme getter
    // that assign calls, so renaming one means renaming the other.
    LUMORA_SURFACE_ROLES(LUMORA_COLOR_GETTER)

    void assign(const AppTheme& theme);

Q_SIGNALS:
    // One signal for each surface: a new pageBackground leaves bindings on cardBackground alone
    // unless that colour moved too.
    LUMORA_SURFACE_ROLES(LUMORA_COLOR_SIGNAL)

private:
    // These are copies, so the AppTheme given to assign may go away after the call.
    LUMORA_SURFACE_ROLES(LUMORA_COLOR_MEMBER)
};

// `Theme.typography.bodyMedium.pixelSize`: the type scale does not change with the theme, so its
// roles are constants and bindings on them never re-evaluate.
class ThemeTypography : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(lumora::TextStyle headlineLarge MEMBER headlineLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle headlineMedium MEMBER headlineMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle headlineSmall MEMBER headlineSmall CONSTANT)
    Q_PROPERTY(lumora::TextStyle titleLarge MEMBER titleLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle titleMedium MEMBER titleMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle titleSmall MEMBER titleSmall CONSTANT)
    Q_PROPERTY(lumora::TextStyle bodyLarge MEMBER bodyLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle bodyMedium MEMBER bodyMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle bodySmall MEMBER bodySmall CONSTANT)
    Q_PROPERTY(lumora::TextStyle labelLarge MEMBER labelLarge CONSTANT)
    Q_PROPERTY(lumora::TextStyle labelMedium MEMBER labelMedium CONSTANT)
    Q_PROPERTY(lumora::TextStyle labelSmall MEMBER labelSmall CONSTANT)

public:
    // Takes the whole scale at once because nothing can be set later: unlike the colour classes,
    // this one has no assign, and showing another scale would take a new object.
    explicit ThemeTypography(const TypeScale& scale, QObject* parent = nullptr);

    // const backs the CONSTANT of the properties: QML reads such a value without listening for
    // changes, so a later write would go unnoticed. The fields are initialised in the order they
    // stand here, which the constructor's list follows.
    const TextStyle headlineLarge;
    const TextStyle headlineMedium;
    const TextStyle headlineSmall;
    const TextStyle titleLarge;
    const TextStyle titleMedium;
    const TextStyle titleSmall;
    const TextStyle bodyLarge;
    const TextStyle bodyMedium;
    const TextStyle bodySmall;
    const TextStyle labelLarge;
    const TextStyle labelMedium;
    const TextStyle labelSmall;
};

} // namespace lumora

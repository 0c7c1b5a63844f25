#pragma once

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/system_color_scheme.h"
#include "core/theme/theme_roles.h"
#include "core/theme/theme_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>

namespace lumora {

class ThemeNotifier;

// What QML draws with: the colours of the theme of the moment (`Theme.scheme.primary`,
// `Theme.surfaces.pageBackground`), built from the user's accent colour and mode (the operating
// system's preference in system mode), the type scale and the shapes. A change blends from the
// old theme to the new one over 200 ms, linearly, without rebuilding any screen; each frame
// signals only the colour roles that moved.
class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(lumora::SchemeColors* scheme READ scheme CONSTANT)
    Q_PROPERTY(lumora::SurfaceColors* surfaces READ surfaces CONSTANT)
    Q_PROPERTY(lumora::ThemeTypography* typography READ typography CONSTANT)
    // Shapes and elevations are the same in light and dark.
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int cardElevation READ cardElevation CONSTANT)
    Q_PROPERTY(double textFieldRadius READ textFieldRadius CONSTANT)
    Q_PROPERTY(double textFieldBorderWidth READ textFieldBorderWidth CONSTANT)
    Q_PROPERTY(double textFieldFocusedBorderWidth READ textFieldFocusedBorderWidth CONSTANT)
    Q_PROPERTY(double filledButtonMinHeight READ filledButtonMinHeight CONSTANT)
    Q_PROPERTY(double filledButtonRadius READ filledButtonRadius CONSTANT)
    Q_PROPERTY(bool filledButtonFillsWidth READ filledButtonFillsWidth CONSTANT)
    Q_PROPERTY(double chipRadius READ chipRadius CONSTANT)
    Q_PROPERTY(int topBarElevation READ topBarElevation CONSTANT)
    Q_PROPERTY(int topBarScrolledElevation READ topBarScrolledElevation CONSTANT)
    Q_PROPERTY(bool topBarCenteredTitle READ topBarCenteredTitle CONSTANT)
    Q_PROPERTY(lumora::TextStyle navigationLabel READ navigationLabel CONSTANT)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themesChanged)
    Q_PROPERTY(lumora::ThemeModeNs::ThemeMode mode READ mode NOTIFY themesChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY themesChanged)
    Q_PROPERTY(QObject* notifier READ notifier CONSTANT)
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)

public:
    static constexpr int transitionDuration = 200;

    explicit ThemeController(ProviderContainer* container, QObject* parent = nullptr);
    static ThemeController* create(QQmlEngine*, QJSEngine*);

    SchemeColors* scheme() const { return m_schemeColors; }
    SurfaceColors* surfaces() const { return m_surfaceColors; }
    ThemeTypography* typography() const { return m_typography; }
    double cardRadius() const { return m_shapes.cardRadius(); }
    int cardElevation() const { return m_shapes.cardElevation(); }
    double textFieldRadius() const { return m_shapes.textFieldRadius(); }
    double textFieldBorderWidth() const { return m_shapes.textFieldBorderWidth(); }
    double textFieldFocusedBorderWidth() const { return m_shapes.textFieldFocusedBorderWidth(); }
    double filledButtonMinHeight() const { return m_shapes.filledButtonMinHeight(); }
    double filledButtonRadius() const { return m_shapes.filledButtonRadius(); }
    bool filledButtonFillsWidth() const { return m_shapes.filledButtonFillsWidth(); }
    double chipRadius() const { return m_shapes.chipRadius(); }
    int topBarElevation() const { return m_shapes.topBarElevation(); }
    int topBarScrolledElevation() const { return m_shapes.topBarScrolledElevation(); }
    bool topBarCenteredTitle() const { return m_shapes.topBarCenteredTitle(); }
    TextStyle navigationLabel() const { return m_shapes.navigationLabel(); }

    // The theme of the moment, blended while a change runs.
    AppTheme current() const { return m_current; }
    AppTheme light() const { return m_light; }
    AppTheme dark() const { return m_dark; }
    bool isDark() const;
    ThemeMode mode() const { return m_state.themeMode(); }
    QColor accentColor() const { return m_state.accentColor(); }
    QObject* notifier() const;
    int transitionMs() const { return transitionDuration; }
    // Ink for text and marks on a colour of the caller's choosing (swatches, coloured bars).
    Q_INVOKABLE static QColor contrastColor(const QColor& background);

    // Whether a transition is still running (tests wait for it).
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    void currentChanged();
    void themesChanged();

private:
    void applyState(bool animate);
    void startTransition(const AppTheme& target, bool animate);
    void setCurrent(const AppTheme& theme);

    ProviderContainer* m_container;
    ThemeNotifier* m_notifier = nullptr;
    Subscription m_subscription;
    SystemColorScheme m_system;
    ThemeState m_state;
    AppTheme m_light;
    AppTheme m_dark;
    AppTheme m_current;
    AppTheme m_from;
    AppTheme m_target;
    QVariantAnimation m_animation;
    const AppTheme m_shapes;
    SchemeColors* m_schemeColors;
    SurfaceColors* m_surfaceColors;
    ThemeTypography* m_typography;
};

} // namespace lumora

/*
 * Turns the provider's theme state into the current AppTheme and animates from one theme to the
 * next. A state change, or a system change while the mode follows the system, runs applyState,
 * which copies the state, rebuilds the themes if needed and passes the wanted one to
 * startTransition. Animation steps and direct switches both end in setCurrent.
 */
#include "core/theme/theme_controller.h"

#include "core/state/root_singleton.h"

#include "core/theme/contrast_color.h"
#include "core/theme/theme_notifier.h"

namespace lumora {

namespace {
QPointer<ThemeController> g_instance;
}

ThemeController::ThemeController(ProviderContainer* container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_schemeColors(new SchemeColors(this))
    , m_surfaceColors(new SurfaceColors(this))
    , m_typography(new ThemeTypography(m_shapes.typography(), this)) {
    g_instance = this;
    m_animation.setDuration(transitionDuration);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
        setCurrent(AppTheme::lerp(m_from, m_target, t.toDouble()));
    });
    // Sets the exact target at the end instead of an interpolated theme.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { setCurrent(m_target); });

    // Has to be read before applyState runs, which takes the state from it.
    m_notifier = m_container->read(themeProvider);
    m_subscription = m_container->watch(themeProvider, [this] { applyState(true); });
    connect(&m_system, &SystemColorScheme::darkChanged, this, [this] {
        if (m_state.themeMode() == ThemeMode::System)
            applyState(true);
    });
    // Without animation both themes are built even if the accent equals the default one, and the
    // first theme shows immediately.
    applyState(false);
}

ThemeController* ThemeController::create(QQmlEngine*, QJSEngine*) {
    return rootScopedSingleton(g_instance, "ThemeController");
}

QColor ThemeController::contrastColor(const QColor& background) {
    return lumora::contrastColor(background);
}

bool ThemeController::isDark() const {
    switch (m_state.themeMode()) {
    case ThemeMode::Dark:
        return true;
    case ThemeMode::Light:
        return false;
    case ThemeMode::System:
        return m_system.isDark();
    }
    return true;
}

QObject* ThemeController::notifier() const {
    return m_notifier;
}

void ThemeController::applyState(bool animate) {
    const ThemeState next = m_notifier->state();
    // Must be compared before m_state is overwritten. A change of mode alone reuses the two themes
    // already built.
    const bool accentChanged = next.accentColor().rgba() != m_state.accentColor().rgba();
    m_state = next;
    if (accentChanged || !animate) {
        m_light = AppTheme::build(m_state.accentColor(), AppTheme::Brightness::Light);
        m_dark = AppTheme::build(m_state.accentColor(), AppTheme::Brightness::Dark);
    }
    emit themesChanged();
    startTransition(isDark() ? m_dark : m_light, animate);
}

void ThemeController::startTransition(const AppTheme& target, bool animate) {
    // A repeated request for the theme already being approached would otherwise restart the full
    // duration.
    if (animate && target == m_target && isAnimating())
        return;
    m_animation.stop();
    // Starts from what is showing now, so an interrupted transition goes on from its mixed colours
    // without a jump.
    m_from = m_current;
    m_target = target;
    if (!animate || m_from == m_target) {
        setCurrent(m_target);
        return;
    }
    m_animation.start();
}

void ThemeController::setCurrent(const AppTheme& theme) {
    m_current = theme;
    // The colour objects are refreshed before the signal, so its receivers read the new values.
    m_schemeColors->assign(m_current.scheme());
    m_surfaceColors->assign(m_current);
    emit currentChanged();
}

} // namespace lumora

#pragma once

#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/system_color_scheme.h"
#include "core/theme/theme_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantAnimation>

namespace lumora {

class ThemeNotifier;

// What QML draws with: `Theme.current` is the theme of the moment, built from the user's accent
// colour and mode (the operating system's preference in system mode). A change blends from the
// old theme to the new one over 200 ms, linearly, without rebuilding any screen.
class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(lumora::AppTheme current READ current NOTIFY currentChanged)
    Q_PROPERTY(lumora::AppTheme light READ light NOTIFY themesChanged)
    Q_PROPERTY(lumora::AppTheme dark READ dark NOTIFY themesChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themesChanged)
    Q_PROPERTY(lumora::ThemeModeNs::ThemeMode mode READ mode NOTIFY themesChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY themesChanged)
    Q_PROPERTY(QObject* notifier READ notifier CONSTANT)
    Q_PROPERTY(int transitionMs READ transitionMs CONSTANT)

public:
    static constexpr int transitionDuration = 200;

    explicit ThemeController(ProviderContainer* container, QObject* parent = nullptr);
    static ThemeController* create(QQmlEngine*, QJSEngine*);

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
};

} // namespace lumora

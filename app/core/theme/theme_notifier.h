#pragma once

#include "core/state/providers.h"
#include "core/state/state_holder.h"
#include "core/storage/prefs_storage.h"
#include "core/theme/theme_state.h"

#include <memory>

namespace lumora {

// Holds the user's theme choices, loaded from the preferences at creation. A setter writes the
// preference first and changes the state only once the write succeeded.
class ThemeNotifier : public StateHolder<ThemeState> {
    Q_OBJECT
public:
    explicit ThemeNotifier(std::shared_ptr<PrefsStorage> prefs);

    QCoro::Task<> setThemeMode(ThemeMode mode);
    QCoro::Task<> setAccentColor(QColor color);

    // For QML: the settings screen ignores a failed write, so these swallow it; the state then
    // simply stays as it was.
    Q_INVOKABLE void chooseThemeMode(lumora::ThemeModeNs::ThemeMode mode);
    Q_INVOKABLE void chooseAccentColor(const QColor& color);

private:
    std::shared_ptr<PrefsStorage> m_prefs;
};

extern const NotifierProvider<ThemeNotifier> themeProvider;

} // namespace lumora

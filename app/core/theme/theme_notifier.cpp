/*
 * Starts the theme choices from the stored preferences, then saves each later choice before
 * publishing it through setState; the choose methods run the same tasks for callers that cannot
 * await.
 */
#include "core/theme/theme_notifier.h"

#include "core/async/ignoring_failure.h"
#include "core/logging.h"
#include "core/storage/storage_providers.h"

namespace lumora {

// The base class reads through `prefs` before the member takes it over: bases are initialised
// first, so the move cannot empty it too early.
ThemeNotifier::ThemeNotifier(std::shared_ptr<PrefsStorage> prefs)
    : StateHolder<ThemeState>(ThemeState(prefs->getAccentColor(), prefs->getThemeMode()))
    , m_prefs(std::move(prefs)) {}

QCoro::Task<> ThemeNotifier::setThemeMode(ThemeMode mode) {
    co_await m_prefs->setThemeMode(mode);
    // The state is read after the await, so an accent colour chosen during the write is kept.
    setState(state().copyWith(std::nullopt, mode));
}

QCoro::Task<> ThemeNotifier::setAccentColor(QColor color) {
    co_await m_prefs->setAccentColor(color);
    setState(state().copyWith(color, std::nullopt));
}

void ThemeNotifier::chooseThemeMode(ThemeMode mode) {
    ignoringFailure(setThemeMode(mode), lumoraTheme(), "saving the theme mode");
}

void ThemeNotifier::chooseAccentColor(const QColor& color) {
    ignoringFailure(setAccentColor(color), lumoraTheme(), "saving the accent colour");
}

const NotifierProvider<ThemeNotifier>
    themeProvider(QStringLiteral("themeProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_unique<ThemeNotifier>(ref.read(prefsStorageProvider));
    });

} // namespace lumora

#pragma once

#include "core/startup/startup_options.h"
#include "core/state/provider_container.h"

#include <QCoroTask>
#include <QObject>
#include <memory>

class QQmlEngine;

namespace lumora {

class ThemeController;
class RouterHost;
class FileOpener;

// What the app's entry leaves running: the root provider scope (with the opened preference
// store as its one override) and the QML-facing theme. Lives as long as the window.
class AppRoot : public QObject {
    Q_OBJECT
public:
    AppRoot();
    ~AppRoot() override;

    ProviderContainer& container() { return m_container; }
    ThemeController* theme() const { return m_theme; }
    RouterHost* navigator() const { return m_navigator; }
    FileOpener* fileOpener() const { return m_fileOpener; }

private:
    friend QCoro::Task<std::unique_ptr<AppRoot>> appMain(QQmlEngine& engine,
                                                         StartupOptions options);
    ProviderContainer m_container;
    ThemeController* m_theme = nullptr;
    RouterHost* m_navigator = nullptr;
    FileOpener* m_fileOpener = nullptr;
};

// The app's entry, run by the host once the GUI application exists and before anything is
// shown: opens the preference store (failing start-up with its error when it cannot), creates
// the root scope with that store and the start-up options as its overrides, and prepares
// `engine` to show LumoraApp (import path, image cache, theme and navigator singletons). Making
// the navigator reads routerProvider, which starts the session check.
QCoro::Task<std::unique_ptr<AppRoot>> appMain(QQmlEngine& engine, StartupOptions options);

// Where the host loads the root item from.
inline constexpr auto lumoraAppUrl = "qrc:/Lumora/LumoraApp.qml";

} // namespace lumora

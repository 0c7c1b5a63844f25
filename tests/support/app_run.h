#pragma once

#include "core/state/provider_container.h"
#include "core/storage/secure_storage_service.h"
#include "core/theme/theme_controller.h"
#include "file_opener.h"
#include "shared/navigation/router_host.h"
#include "support/keyring_service.h"
#include "support/ui_harness.h"

#include <QUrl>
#include <memory>

namespace lumora::test {

// One run of the whole app against a backend: its own root scope, preferences file, keyring
// service and offscreen window showing the router. Two runs over the same keyring service and
// preferences file are a restart.
struct AppRun {
    AppRun(const QUrl& apiUrl, const QString& keyringService, const QString& prefsFile);
    ~AppRun();

    // Loads the window and lets the start-up session check end: a restored session builds a new
    // router, and the pages of the first one must be gone before anything touches a field.
    bool load();
    bool shows(const QString& name, int timeoutMs = 10000) const;
    void setText(const QString& field, const QString& text);
    QString text(const QString& field) const;
    // Fills the login form and presses "Se connecter"; false when the login page is not shown.
    bool login(const QString& email, const QString& password);
    // The text of the login page's error box, empty while it is hidden.
    QString errorBoxText() const;
    // Waits (up to 20 s) for the import numbered `ended` of this run to end.
    bool importEnded(int ended);
    // Chooses the dark or the light theme and waits until the window shows it.
    bool useDarkTheme(bool dark);
    // Saves the window under the build tree's screenshots once it has settled; false when
    // nothing was written.
    bool screenshot(const QString& name, int settleMs = 600) const;

    ProviderContainer container;
    std::shared_ptr<SecureStorageService> store;
    std::unique_ptr<ThemeController> theme;
    std::unique_ptr<RouterHost> host;
    std::unique_ptr<FileOpener> opener;
    std::unique_ptr<UiHarness> ui;
};

} // namespace lumora::test

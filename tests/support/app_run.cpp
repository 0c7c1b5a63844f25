/*
 * Builds the app's object graph for a test and drives it through its window. The constructor puts
 * test storage and an API client into the root container, then creates the theme, router, file
 * opener and window that read from it; the destructor takes them down in reverse. Call load first,
 * since the other helpers look items up by object name in the loaded window. They wait for
 * conditions with a time limit and report failure through their return value.
 */
#include "support/app_run.h"

#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "features/collection/data/import_job.h"
#include "main.h"
#include "routes.h"
#include "support/await_task.h"

namespace lumora::test {

using namespace std::chrono_literals;

// The overrides come before the controllers, which are handed the container and must find the
// test's services in it. The API client shares the one secure store.
AppRun::AppRun(const QUrl& apiUrl, const QString& keyringService, const QString& prefsFile)
    : store(std::make_shared<SecureStorageService>(keyringService, 5s)) {
    ProviderContainer::setRoot(&container);
    container.overrideWith(prefsStorageProvider, await(PrefsStorage::init(prefsFile)));
    container.overrideWith(secureStorageProvider, store);
    container.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{apiUrl}, store));
    theme = std::make_unique<ThemeController>(&container);
    host = std::make_unique<RouterHost>(&container, routerProvider);
    opener = std::make_unique<FileOpener>(&container, host.get());
    ui = std::make_unique<UiHarness>();
}

// Everything built on the container goes while it is still the root; the container itself is
// destroyed last, as a member.
AppRun::~AppRun() {
    ui.reset();
    opener.reset();
    host.reset();
    theme.reset();
    ProviderContainer::setRoot(nullptr);
}

// The steps short-circuit, so a failed load or a timeout skips the rest. The router is fetched
// anew on each try because it may be replaced meanwhile.
bool AppRun::load() {
    AuthNotifier* auth = container.read(authStateProvider);
    return ui->load(QUrl(QString::fromLatin1(lumoraAppUrl))) &&
           UiHarness::waitFor([auth] { return !auth->state().isLoading(); }, 10000) &&
           UiHarness::waitFor(
               [&] { return host->router()->signedIn() == isSignedIn(auth->state()); }) &&
           (UiHarness::settle(100), true);
}

bool AppRun::useDarkTheme(bool dark) {
    container.read(themeProvider)->chooseThemeMode(dark ? ThemeMode::Dark : ThemeMode::Light);
    return UiHarness::waitFor([&] { return theme->isDark() == dark; });
}

bool AppRun::screenshot(const QString& name, int settleMs) const {
    UiHarness::settle(settleMs);
    return !ui->saveScreenshot(name).isEmpty();
}

bool AppRun::shows(const QString& name, int timeoutMs) const {
    return UiHarness::waitFor(
        [&] {
            QQuickItem* item = ui->find(name);
            return item && item->isVisible();
        },
        timeoutMs);
}

// Does nothing when the field is missing; "loginEmail" addresses the item "loginEmailInput".
void AppRun::setText(const QString& field, const QString& text) {
    if (QQuickItem* input = ui->find(field + QStringLiteral("Input")))
        input->setProperty("text", text);
}

QString AppRun::text(const QString& field) const {
    QQuickItem* input = ui->find(field + QStringLiteral("Input"));
    return input ? input->property("text").toString() : QStringLiteral("<missing>");
}

// True means the button was clicked, not that the sign-in succeeded.
bool AppRun::login(const QString& email, const QString& password) {
    if (!shows(QStringLiteral("loginScreen")))
        return false;
    setText(QStringLiteral("loginEmail"), email);
    setText(QStringLiteral("loginPassword"), password);
    return ui->click(QStringLiteral("loginSubmit"));
}

QString AppRun::errorBoxText() const {
    QQuickItem* box = ui->find(QStringLiteral("loginError"));
    return box && box->isVisible()
               ? ui->find(QStringLiteral("loginErrorText"))->property("text").toString()
               : QString();
}

// The count must match exactly, so a run that has already passed that number times out.
bool AppRun::importEnded(int ended) {
    return UiHarness::waitFor(
        [&] {
            const auto* job = container.read(importJobProvider);
            return !job->state().running && job->state().ended == ended;
        },
        20000);
}

} // namespace lumora::test

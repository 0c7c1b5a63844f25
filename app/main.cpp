#include "main.h"

#include "core/api/certificate_authorities.h"
#include "core/i18n/language_notifier.h"
#include "core/i18n/translations.h"
#include "core/startup/image_cache.h"
#include "core/startup/startup_providers.h"
#include "core/storage/prefs_storage.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_controller.h"
#include "file_opener.h"
#include "routes.h"
#include "shared/navigation/router_host.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickWindow>

namespace lumora {

AppRoot::AppRoot() = default;

AppRoot::~AppRoot() {
    // The singletons hold subscriptions into the scope: they go before it does.
    delete m_fileOpener;
    delete m_navigator;
    delete m_theme;
}

QCoro::Task<std::unique_ptr<AppRoot>> appMain(QQmlEngine& engine, StartupOptions options) {
    if (!QGuiApplication::instance())
        throw Error(QStringLiteral("L'application graphique doit exister avant le démarrage."));
    // Qt Quick sizes its texture atlas after the window (2048 x 1024 pixels, 8 MB, from the
    // first icon on) although it only ever holds icons and small pictures; 512 x 512 (1 MB)
    // holds the pages' icons, and pictures beyond it get textures of their own. Read when the
    // window draws its first frame, which comes after this.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") &&
        !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    // Text is drawn as the desktop draws it (FreeType glyphs at the size shown, hinted), not as
    // distance fields: sharper at the interface's sizes, and the first frame no longer waits
    // for a distance field per glyph. No text stays scaled (a dialog only grows into place).
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // The only declared locale: it affects just the texts Qt supplies itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // Before any connection: an authority file that cannot be used ends start-up with its error.
    if (options.caFile)
        trustCertificateAuthorities(*options.caFile);

    // No fallback: a store that cannot be opened ends start-up with its error.
    auto prefs = co_await PrefsStorage::init(options.prefsFile);

    auto root = std::make_unique<AppRoot>();
    root->m_container.overrideWith(prefsStorageProvider, prefs);
    root->m_container.overrideWith(startupOptionsProvider, options);
    ProviderContainer::setRoot(&root->m_container);
    // The stored language is installed before any text is shown; the window's engine follows a
    // later change without a restart.
    root->m_container.read(languageProvider);
    Translations::instance()->follow(&engine);
    root->m_theme = new ThemeController(&root->m_container, root.get());
    root->m_navigator = new RouterHost(&root->m_container, routerProvider, root.get());
    if (options.openLocation)
        root->m_navigator->openOnceSignedIn(*options.openLocation);
    root->m_fileOpener = new FileOpener(&root->m_container, root->m_navigator, root.get());
    if (options.importFile)
        root->m_fileOpener->openOnceSignedIn(*options.importFile);

    installCardImages(engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    co_return root;
}

} // namespace lumora

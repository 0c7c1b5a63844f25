/*
 * Prepares what the app needs from the host platform, as a list of named steps that throw when
 * something is missing. registerPlatformServices runs the steps in list order and turns each
 * exception into a log line and a name in its result, so the caller decides what a failure means.
 */
#include "core/startup/platform_services.h"

#include "core/logging.h"

#include "core/error.h"

#include <QDBusConnection>
#include <QDir>
#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>

namespace lumora {

namespace {

// Only looks for the module's qmldir file, so a missing module shows when this step runs and not
// at the first dialog.
void registerFileDialogs() {
    // The native open and save dialogs come from the QtQuick.Dialogs module.
    const QDir qml(QLibraryInfo::path(QLibraryInfo::QmlImportsPath));
    if (!qml.exists(QStringLiteral("QtQuick/Dialogs/qmldir")))
        throw Error(QStringLiteral("module QtQuick.Dialogs introuvable dans %1").arg(qml.path()));
}

void registerSecureStore() {
#ifdef LUMORA_HAVE_LIBSECRET
    // On Linux the keyring is reached over the session bus (Secret Service).
    if (!QDBusConnection::sessionBus().isConnected())
        throw Error(
            QStringLiteral("pas de bus de session : le trousseau sécurisé est injoignable"));
#endif
}

void registerAppPaths() {
    for (auto location : {QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // mkpath also succeeds for a folder that already exists, so later runs pass. A failure on
        // the data folder throws before the cache folder is tried.
        if (path.isEmpty() || !QDir().mkpath(path))
            throw Error(QStringLiteral("dossier %1 impossible à créer").arg(path));
    }
}

void registerPreferenceStore() {
    // Applies to QSettings objects built later without an explicit format, so this must run before
    // the first of them.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        throw Error(QStringLiteral("aucun dossier de configuration"));
}

} // namespace

QList<PlatformService> defaultPlatformServices() {
    return {
        {QStringLiteral("file_dialogs"), registerFileDialogs},
        {QStringLiteral("secure_storage"), registerSecureStore},
        {QStringLiteral("app_paths"), registerAppPaths},
        {QStringLiteral("preferences"), registerPreferenceStore},
    };
}

QStringList registerPlatformServices(const QList<PlatformService>& services) {
    QStringList failed;
    for (const PlatformService& service : services) {
        try {
            // An empty function throws std::bad_function_call here and so counts as a failure too.
            service.registerService();
        } catch (...) {
            failed << service.name;
            // Start-up goes on without it: the report is the only trace.
            qCWarning(lumoraStartup).noquote()
                << QStringLiteral("Échec de l'enregistrement du service %1 : %2")
                       .arg(service.name, errorText(std::current_exception()));
        }
    }
    return failed;
}

} // namespace lumora

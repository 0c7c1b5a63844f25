#include "core/storage/keychain_sweep.h"

#include "core/storage/secure_storage_service.h"

#include "core/async/deadline.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

#ifdef LUMORA_HAVE_LIBSECRET
#undef signals // libsecret pulls in GLib headers that use the name
#include <libsecret/secret.h>
#define signals Q_SIGNALS
#endif

namespace lumora {

#ifdef LUMORA_HAVE_LIBSECRET
namespace {

// Same schema as QtKeychain's libsecret backend: the service name is the "server" attribute.
const SecretSchema* qtKeychainSchema() {
    static const SecretSchema schema = {"org.qt.keychain",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
                                        {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"type", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// The clear's answer, handed from libsecret's callback to the waiting coroutine on the next turn
// of the event loop (a wait on an object that deletes itself on answering can be lost).
using SweepRace = deadline_detail::Race<QString>;

void sweepFinished(GObject*, GAsyncResult* result, gpointer data) {
    std::shared_ptr<SweepRace> race(std::move(*static_cast<std::shared_ptr<SweepRace>*>(data)));
    delete static_cast<std::shared_ptr<SweepRace>*>(data);
    GError* error = nullptr;
    secret_password_clear_finish(result, &error);
    QString errorText;
    if (error) {
        errorText = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    race->value = errorText;
    QTimer::singleShot(0, [race] { race->settle(); });
}

} // namespace

QCoro::Task<> sweepKeychainService(QString serviceName) {
    auto race = std::make_shared<SweepRace>();
    const QByteArray server = serviceName.toUtf8();
    secret_password_clear(qtKeychainSchema(), nullptr, &sweepFinished,
                          new std::shared_ptr<SweepRace>(race), "server", server.constData(),
                          nullptr);
    const QString errorText = co_await deadline_detail::RaceAwaiter<QString>{race.get()};
    if (!errorText.isEmpty())
        throw SecureStorageError(
            QCoreApplication::translate("SecureStorageService",
                                        "Le trousseau sécurisé a refusé l'effacement : %1")
                .arg(errorText));
}

#else

QCoro::Task<> sweepKeychainService(QString) {
    co_return;
}

#endif

} // namespace lumora

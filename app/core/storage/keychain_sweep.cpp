#include "core/storage/keychain_sweep.h"

#include "core/storage/secure_storage_service.h"

#include <QCoroSignal>
#include <QObject>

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

// Carries the GLib callback back into a Qt signal that a coroutine can await. It deletes itself
// once libsecret has called back, which may be after the caller gave up waiting.
class SweepCall : public QObject {
    Q_OBJECT
public:
    QString errorText;
    bool done = false;

    static void finished(GObject*, GAsyncResult* result, gpointer data) {
        auto* self = static_cast<SweepCall*>(data);
        GError* error = nullptr;
        secret_password_clear_finish(result, &error);
        if (error) {
            self->errorText = QString::fromUtf8(error->message);
            g_error_free(error);
        }
        self->done = true;
        emit self->completed();
        self->deleteLater();
    }

Q_SIGNALS:
    void completed();
};

} // namespace

QCoro::Task<> sweepKeychainService(QString serviceName) {
    auto* call = new SweepCall;
    QPointer<SweepCall> guard(call);
    const QByteArray server = serviceName.toUtf8();
    secret_password_clear(qtKeychainSchema(), nullptr, &SweepCall::finished, call, "server",
                          server.constData(), nullptr);
    if (!call->done)
        co_await qCoro(call, &SweepCall::completed);
    if (!guard)
        throw SecureStorageError(
            QStringLiteral("Le trousseau sécurisé n'a pas répondu (effacement)."));
    if (!guard->errorText.isEmpty())
        throw SecureStorageError(QStringLiteral("Le trousseau sécurisé a refusé l'effacement : %1")
                                     .arg(guard->errorText));
}

#else

QCoro::Task<> sweepKeychainService(QString) {
    co_return;
}

#endif

} // namespace lumora

#ifdef LUMORA_HAVE_LIBSECRET
#include "keychain_sweep.moc"
#endif

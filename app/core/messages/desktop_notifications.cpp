/*
 * Sends one notification over the session bus without waiting for the answer. The call is
 * asynchronous, and a watcher that outlives the function picks up the reply, logs an error if
 * there is one, and then deletes itself. Failures go to the log only; the caller is not told.
 */
#include "core/messages/desktop_notifications.h"

#include "core/logging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace lumora {

void showDesktopNotification(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(lumoraUi).noquote() << "No session bus for the notification:" << summary;
        return;
    }
    // The eight arguments appended below must match the service's `Notify` signature in order and
    // D-Bus type, hence the explicit `uint` and `int`. A replaces_id of 0 means that no earlier
    // notification is replaced.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (the
    // server's default).
    call << QStringLiteral("Lumora") << uint(0) << QStringLiteral("lumora") << summary << body
         << QStringList() << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // `summary` is captured by value because the reply comes after this function has returned.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [summary](QDBusPendingCallWatcher* done) {
                         // Typing the reply as `uint` also makes an answer of another signature
                         // count as an error.
                         const QDBusPendingReply<uint> reply = *done;
                         if (reply.isError())
                             qCInfo(lumoraUi).noquote()
                                 << "The desktop did not show the notification" << summary << ":"
                                 << reply.error().message();
                         // The watcher has no parent to free it, and it is still emitting
                         // `finished` here, so its deletion waits for the event loop.
                         done->deleteLater();
                     });
}

} // namespace lumora

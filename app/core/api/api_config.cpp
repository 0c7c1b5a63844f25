/*
 * Decides whether a base URL may be used by a client that sends tokens, answering with an empty
 * text or a French refusal for the user.
 */
#include "core/api/api_config.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace lumora {

namespace {

bool isLoopbackHost(const QString& host) {
    const QString lowered = host.toLower();
    if (lowered == u"localhost" || lowered.endsWith(u".localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

QString baseUrlRefusal(const QUrl& baseUrl) {
    // Any user name and password are cut from the quoted address.
    if (!baseUrl.isValid() || baseUrl.host().isEmpty())
        return QCoreApplication::translate("ApiConfig", "Adresse du serveur invalide : « %1 »")
            .arg(baseUrl.toString(QUrl::RemoveUserInfo));
    const QString scheme = baseUrl.scheme().toLower();
    if (scheme == u"https")
        return {};
    if (scheme == u"http" && isLoopbackHost(baseUrl.host()))
        return {};
    return QCoreApplication::translate(
               "ApiConfig", "Adresse du serveur refusée : « %1 » n'est pas en HTTPS ; seule une "
                            "adresse locale peut être jointe en HTTP")
        .arg(baseUrl.toString(QUrl::RemoveUserInfo));
}

} // namespace lumora

/*
 * Adds the certificates of one file to the process-wide default TLS configuration. Connections
 * that take their configuration from that default afterwards see them, existing ones do not, so
 * the call belongs before the first request.
 */
#include "core/api/certificate_authorities.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace lumora {

int trustCertificateAuthorities(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QCoreApplication::translate("CertificateAuthorities",
                                        "Fichier d'autorités de certification illisible (%1) : %2")
                .arg(path, file.errorString()));
    const QByteArray contents = file.readAll();
    // Data that does not parse gives an empty list rather than an error, so emptiness is what
    // leads to the DER attempt.
    QList<QSslCertificate> authorities = QSslCertificate::fromData(contents, QSsl::Pem);
    if (authorities.isEmpty())
        authorities = QSslCertificate::fromData(contents, QSsl::Der);
    if (authorities.isEmpty())
        throw Error(
            QCoreApplication::translate("CertificateAuthorities",
                                        "Aucun certificat dans le fichier d'autorités (%1).")
                .arg(path));

    // This is a copy: the additions count only once it is set back as the default.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return static_cast<int>(authorities.size());
}

} // namespace lumora

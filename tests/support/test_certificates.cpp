/*
 * Holds the paths of generated PEM files and turns them into the TLS configuration of a test
 * server.
 */
#include "support/test_certificates.h"

#include "support/certificate_files.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>

namespace lumora::test {

TestCertificates TestCertificates::make(const QString& directory, QString* error) {
    const CertificateFiles files = CertificateFiles::make(directory, error);
    return {files.authorityFile, files.certificateFile, files.keyFile};
}

QSslConfiguration TestCertificates::serverConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QFile certificate(certificateFile);
    QFile key(keyFile);
    // A file that cannot be opened is skipped without an error, and that part of the default
    // configuration stays as it was.
    if (certificate.open(QIODevice::ReadOnly))
        configuration.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    // The key is read as an elliptic-curve one.
    if (key.open(QIODevice::ReadOnly))
        configuration.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificates
    return configuration;
}

} // namespace lumora::test

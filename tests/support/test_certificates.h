#pragma once

#include <QSslConfiguration>
#include <QString>

namespace lumora::test {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with the openssl command in `directory`.
struct TestCertificates {
    QString authorityFile; // PEM, what a client is told to trust
    QString certificateFile;
    QString keyFile;

    // Empty files and the reason in `error` when openssl failed.
    static TestCertificates make(const QString& directory, QString* error);
    // The server side of a TLS listener with these files.
    QSslConfiguration serverConfiguration() const;
};

} // namespace lumora::test

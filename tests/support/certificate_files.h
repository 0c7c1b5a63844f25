#pragma once

#include <QString>

namespace lumora::test {

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with the openssl command in `directory`: the files alone, for the app's tests
// and the server's.
struct CertificateFiles {
    QString authorityFile; // PEM, what a client is told to trust
    QString certificateFile;
    QString keyFile;

    // Empty files and the reason in `error` when openssl failed.
    static CertificateFiles make(const QString& directory, QString* error);
};

} // namespace lumora::test

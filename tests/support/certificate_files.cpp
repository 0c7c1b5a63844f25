/*
 * Builds a short-lived certificate chain by running the openssl command three times: first a
 * self-signed authority, then a server key with its signing request, then the server certificate
 * signed from that request. The signing step reads files the earlier steps wrote, so the order is
 * fixed. The authority's key, the request and the extension file stay in the directory beside the
 * three files that are returned.
 */
#include "support/certificate_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace lumora::test {

namespace {

// Blocks until the command ends. Failing to start, running past 30 seconds, crashing and a
// non-zero exit code all count as failure; a process still running is killed when QProcess is
// destroyed.
bool openssl(const QStringList& arguments, QString* error) {
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("openssl %1: %2%3")
                         .arg(arguments.first(), process.errorString(),
                              QString::fromUtf8(process.readAllStandardError()));
        return false;
    }
    return true;
}

} // namespace

CertificateFiles CertificateFiles::make(const QString& directory, QString* error) {
    const QDir dir(directory);
    CertificateFiles files{dir.filePath("ca.pem"), dir.filePath("server.pem"),
                           dir.filePath("server.key")};
    const QString caKey = dir.filePath("ca.key");
    const QString request = dir.filePath("server.csr");
    const QString extensions = dir.filePath("server.ext");
    QFile ext(extensions);
    if (!ext.open(QIODevice::WriteOnly) ||
        ext.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                  "subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
        if (error)
            *error = ext.errorString();
        return {};
    }
    // Closing flushes the buffered text, which the signing step reads from disk through -extfile.
    ext.close();
    // With -nodes the keys are written unencrypted, so no call stops to ask for a passphrase.
    const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                               "-nodes"};
    // The chain stops at the first failing step, so the error text is that step's own.
    const bool made = openssl(QStringList{"req", "-x509"} + ecKey +
                                  QStringList{"-keyout", caKey, "-out", files.authorityFile,
                                              "-days", "2", "-subj", "/CN=Lumora test authority",
                                              "-addext", "basicConstraints=critical,CA:TRUE",
                                              "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                              error) &&
                      openssl(QStringList{"req"} + ecKey +
                                  QStringList{"-keyout", files.keyFile, "-out", request, "-subj",
                                              "/CN=127.0.0.1"},
                              error) &&
                      openssl({"x509", "-req", "-in", request, "-CA", files.authorityFile, "-CAkey",
                               caKey, "-CAcreateserial", "-out", files.certificateFile, "-days",
                               "2", "-extfile", extensions},
                              error);
    return made ? files : CertificateFiles{};
}

} // namespace lumora::test

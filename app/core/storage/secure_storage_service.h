#pragma once

#include "core/error.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

namespace lumora {

class SecureStorageError : public Error {
public:
    using Error::Error;
};

// The operating system's per-user secure key store (libsecret on Linux, Credential Manager on
// Windows) through QtKeychain. Holds the bearer token under `auth_token`; nothing is cached in
// memory and there is no plaintext fallback. Every operation fails with SecureStorageError on a
// keychain error or when the store does not answer within the time-out (a locked keyring can
// wait on an unlock prompt forever). That time-out is kept here and nowhere else: whoever reads
// the token (every request of the API client) relies on it.
class SecureStorageService : public QObject {
    Q_OBJECT
public:
    static constexpr auto tokenKey = "auth_token";

    explicit SecureStorageService(QString serviceName = QStringLiteral("lumora"),
                                  std::chrono::milliseconds timeout = std::chrono::seconds(10),
                                  QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> getToken();
    QCoro::Task<> saveToken(QString token);
    // Erases every entry of the app's secure store, not only the token.
    QCoro::Task<> clearAll();

    const QString& serviceName() const { return m_serviceName; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

protected:
    // The keychain's own answers, however long they take (tests replace them).
    virtual QCoro::Task<std::optional<QString>> readToken();
    virtual QCoro::Task<> writeToken(QString token);
    virtual QCoro::Task<> eraseAll();

private:
    QString m_serviceName;
    std::chrono::milliseconds m_timeout;
};

} // namespace lumora

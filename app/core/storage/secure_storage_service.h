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
// Windows) through QtKeychain. Holds the bearer token under `auth_token`, with no plaintext
// fallback. Every operation fails with SecureStorageError on a keychain error or when the store
// does not answer within the time-out (a locked keyring can wait on an unlock prompt forever).
// That time-out is kept here and nowhere else.
//
// The keychain is read once: every request of the API client asks for the token, and a keychain
// round trip costs milliseconds, so the token read (or written, or erased) last is kept in
// memory and the keychain is written only when the token changes. A failed read is not kept.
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
    // The token as the keychain holds it, once known (an inner none: no token stored).
    std::optional<std::optional<QString>> m_known;
    // Counts writes and erasures, so that a read they overtook does not bring back the old token.
    quint64 m_changes = 0;
};

} // namespace lumora

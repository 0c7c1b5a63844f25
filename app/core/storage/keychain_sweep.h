#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>

namespace lumora {

// Deletes every secret the keychain holds for `serviceName`, whatever its key. QtKeychain can
// only delete one known key at a time; on Linux this asks the Secret Service directly (through
// libsecret, with the attributes QtKeychain stores). Elsewhere it does nothing. Throws
// SecureStorageError when the store fails or does not answer within `timeout`.
QCoro::Task<> sweepKeychainService(QString serviceName, std::chrono::milliseconds timeout);

} // namespace lumora

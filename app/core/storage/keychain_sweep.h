#pragma once

#include <QCoroTask>
#include <QString>

namespace lumora {

// Deletes every secret the keychain holds for `serviceName`, whatever its key. QtKeychain can
// only delete one known key at a time; on Linux this asks the Secret Service directly (through
// libsecret, with the attributes QtKeychain stores). Elsewhere it does nothing. Throws
// SecureStorageError when the store fails; waits as long as the store does (the caller bounds it).
QCoro::Task<> sweepKeychainService(QString serviceName);

} // namespace lumora

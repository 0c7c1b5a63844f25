#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace lumora {

class SecureStorageService;

// Reads the bearer token for one request. The store gets at most `timeout` to answer (a locked
// keyring can keep its job pending forever); a late answer is dropped. A failed or late read
// throws ApiError of kind Other. `context` bounds the timer: the wait ends with it.
QCoro::Task<std::optional<QString>>
readTokenWithin(SecureStorageService* store, std::chrono::milliseconds timeout, QObject* context);

} // namespace lumora

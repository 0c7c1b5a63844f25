#pragma once

#include <QCoroTask>

namespace lumora {

// Runs `task` to its end for a caller that cannot report its failure (a tap handler whose outcome
// shows through state anyway): the failure is dropped instead of escaping an unawaited task.
inline QCoro::Task<> ignoringFailure(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

} // namespace lumora

/*
 * Parks a coroutine until a provider element changes or is destroyed, then resumes it once through
 * a zero-delay timer.
 */
#include "support/settled_value.h"

#include <QTimer>

#include <array>

namespace lumora::settled_detail {

void NextChange::await_suspend(std::coroutine_handle<> handle) {
    struct Wait {
        bool fired = false;
        std::array<QMetaObject::Connection, 2> connections;
    };
    // Each connection stores its own copy of `wake`; the shared Wait lets whichever runs first
    // disconnect both.
    auto wait = std::make_shared<Wait>();
    auto wake = [handle, wait] {
        if (std::exchange(wait->fired, true))
            return;
        for (const auto& connection : wait->connections)
            QObject::disconnect(connection);
        QTimer::singleShot(0, [handle] { handle.resume(); });
    };
    wait->connections[0] = QObject::connect(element, &ProviderElementBase::changed, wake);
    wait->connections[1] = QObject::connect(element, &QObject::destroyed, wake);
}

} // namespace lumora::settled_detail

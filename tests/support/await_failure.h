#pragma once

#include "support/await_task.h"

#include <stdexcept>

namespace lumora::test {

// Runs `task` to its end and returns the failure of type E it ended with. A success, or a
// failure of another type, leaves as an exception so the calling test fails.
template <class E, class T> E awaitFailure(QCoro::Task<T> task, int timeoutMs = 10000) {
    try {
        await(std::move(task), timeoutMs);
    } catch (const E& error) {
        return error;
    }
    throw std::runtime_error("the task succeeded where a failure was expected");
}

} // namespace lumora::test

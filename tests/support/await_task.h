#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>

namespace lumora::test {

// Runs the event loop until `task` finishes and returns its value or rethrows its exception
// (QCoro::waitFor of this QCoro version never returns when the task throws). Gives up after
// `timeoutMs` with std::runtime_error so a hanging operation fails the test instead of the suite.
template <class T> T await(QCoro::Task<T> task, int timeoutMs = 30000) {
    struct State {
        bool done = false;
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        QEventLoop loop;
    };
    auto state = std::make_shared<State>();
    auto runner = [](std::shared_ptr<State> s, QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(t);
                s->value = true;
            } else {
                s->value.emplace(co_await std::move(t));
            }
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
        s->loop.quit();
    };
    runner(state, std::move(task));
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    if (!state->done)
        throw std::runtime_error("operation did not finish in time");
    if (state->error)
        std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*state->value);
}

} // namespace lumora::test

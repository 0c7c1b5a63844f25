#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>

namespace lumora {

namespace deadline_detail {

// Whichever comes first, the task's outcome or the deadline, settles the race; the other is
// ignored. Shared because the task may outlive the caller that gave up on it.
template <class T> struct Race {
    bool settled = false;
    std::optional<T> value;
    std::exception_ptr failure;
    std::coroutine_handle<> waiter;

    void settle() {
        settled = true;
        if (auto waiting = std::exchange(waiter, {}))
            waiting.resume();
    }
};

// Holds a plain pointer on purpose: g++ 12 can destroy a temporary awaiter with a non-trivial
// destructor twice when it sits in a co_await expression. The caller's frame keeps the race
// alive across the wait.
template <class T> struct RaceAwaiter {
    Race<T>* race;

    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { race->waiter = waiting; }
    T await_resume() const {
        if (race->failure)
            std::rethrow_exception(race->failure);
        return std::move(*race->value);
    }
};

template <class T> QCoro::Task<> runInto(QCoro::Task<T> task, std::shared_ptr<Race<T>> race) {
    std::optional<T> value;
    std::exception_ptr failure;
    try {
        value.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    if (race->settled)
        co_return;
    race->value = std::move(value);
    race->failure = failure;
    race->settle();
}

// What a task without a result gives once done (QCoro's tasks cannot hold std::monostate).
struct Done {};

inline QCoro::Task<Done> asValue(QCoro::Task<> task) {
    co_await std::move(task);
    co_return Done{};
}

} // namespace deadline_detail

// `task`'s outcome, or `late` thrown when it has none within `limit`. A late outcome is dropped;
// the task itself runs on (nothing can cancel a keychain job), so it must not touch anything
// the caller may have destroyed meanwhile. The timer lives as long as `context`.
template <class T>
QCoro::Task<T> within(QCoro::Task<T> task, std::chrono::milliseconds limit, QObject* context,
                      std::exception_ptr late) {
    auto race = std::make_shared<deadline_detail::Race<T>>();
    QTimer::singleShot(limit, context, [race, late] {
        if (race->settled)
            return;
        race->failure = late;
        race->settle();
    });
    // Not awaited: if the task never ends, its coroutine stays suspended on its own and the
    // deadline answers instead.
    auto running = deadline_detail::runInto(std::move(task), race);
    co_return co_await deadline_detail::RaceAwaiter<T>{race.get()};
}

inline QCoro::Task<> within(QCoro::Task<> task, std::chrono::milliseconds limit, QObject* context,
                            std::exception_ptr late) {
    co_await within(deadline_detail::asValue(std::move(task)), limit, context, std::move(late));
}

} // namespace lumora

/*
 * Runs an action as a coroutine nobody awaits and turns its exception into a message. The retry
 * goes back through the same entry point, so a retry that fails offers another.
 */
#include "core/messages/failure_report.h"

#include "core/error.h"
#include "core/messages/message_queue.h"

namespace lumora {

namespace {

// Both parameters are taken by value, since the coroutine can still be suspended after its caller
// has returned.
QCoro::Task<> run(std::function<QCoro::Task<>()> attempt, QString what) {
    QString why;
    try {
        co_await attempt();
        co_return;
    } catch (...) {
        why = errorText(std::current_exception());
    }
    MessageQueue::instance()->showFailure(
        what, why, [attempt, what] { attemptReportingFailure(attempt, what); });
}

} // namespace

void attemptReportingFailure(std::function<QCoro::Task<>()> attempt, QString what) {
    run(std::move(attempt), std::move(what));
}

} // namespace lumora

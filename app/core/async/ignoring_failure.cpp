/*
 * Awaits a task and turns an exception it throws into one warning line, so the returned task
 * completes normally.
 */
#include "core/async/ignoring_failure.h"

#include "core/error.h"

namespace lumora {

// `category` is held by reference across the wait, so it must outlive the task.
QCoro::Task<> ignoringFailureAs(QCoro::Task<> task, const QLoggingCategory& category,
                                QString linePrefix) {
    QString failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // Tests for null, not empty: a failure whose text is "" is still logged.
    if (!failure.isNull())
        qCWarning(category).noquote() << linePrefix + failure;
}

QCoro::Task<> ignoringFailure(QCoro::Task<> task, const QLoggingCategory& category,
                              const char* what) {
    return ignoringFailureAs(std::move(task), category,
                             QString::fromUtf8(what) + QStringLiteral(" failed: "));
}

} // namespace lumora

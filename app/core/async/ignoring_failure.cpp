#include "core/async/ignoring_failure.h"

#include "core/error.h"

namespace lumora {

QCoro::Task<> ignoringFailure(QCoro::Task<> task, const QLoggingCategory& category,
                              const char* what) {
    QString failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!failure.isNull())
        qCWarning(category).noquote() << what << "failed:" << failure;
}

} // namespace lumora

#pragma once

#include "core/error.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

namespace lumora {

// Awaits `task` and hands `done` its value, or the text of its failure, unless `receiver` went
// away meanwhile (a page closed while its request was out): for a view-model that starts a
// request and shows its outcome.
template <class T>
QCoro::Task<> deliverTo(QPointer<QObject> receiver, QCoro::Task<T> task,
                        std::function<void(std::optional<T>, QString)> done) {
    std::optional<T> value;
    QString failure;
    try {
        value = co_await std::move(task);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (receiver)
        done(std::move(value), std::move(failure));
}

// The same for a task without a value: `done` gets the failure's text, empty when it went
// through.
inline QCoro::Task<> deliverTo(QPointer<QObject> receiver, QCoro::Task<> task,
                               std::function<void(QString)> done) {
    QString failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (receiver)
        done(std::move(failure));
}

} // namespace lumora

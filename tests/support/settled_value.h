#pragma once

#include "core/api/api_error.h"
#include "core/state/providers.h"

#include <QPointer>
#include <coroutine>

namespace lumora {

namespace settled_detail {

// Suspends until the element changes value or goes away. The coroutine resumes on a later turn
// of the event loop, never inside the signal that woke it. Trivially destructible on purpose:
// this compiler destroys some temporaries of a co_await expression twice.
struct NextChange {
    ProviderElementBase* element;

    bool await_ready() const noexcept { return element == nullptr; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
};

} // namespace settled_detail

// Tests await a provider's answer with this; the app itself watches providers instead.
// The next settled value (data or error) of an asynchronous provider in `scope`, as a task: the
// data, or the provider's error rethrown. The task holds a watch while it waits, so an
// auto-disposing provider stays alive until it answers; a value that is already settled is
// returned at once. A scope that goes away meanwhile ends the task with a Cancelled ApiError.
template <class T>
QCoro::Task<T> settledValue(ProviderContainer& scope, const FutureProvider<T>& provider) {
    using Element = typename FutureProvider<T>::Element;
    QPointer<ProviderElementBase> element(&scope.elementFor(provider));
    Subscription keepAlive = scope.watch(provider, [] {});
    while (element && static_cast<Element*>(element.data())->value().isLoading()) {
        co_await settled_detail::NextChange{element.data()};
        if (element)
            element->flush();
    }
    if (!element)
        throw ApiError(ApiError::Kind::Cancelled, QStringLiteral("Requête annulée."));
    const AsyncValue<T>& value = static_cast<Element*>(element.data())->value();
    if (value.hasError())
        std::rethrow_exception(value.error());
    co_return value.value();
}

} // namespace lumora

#pragma once

#include "core/error.h"

#include <exception>
#include <optional>

namespace lumora {

// Loading, data or error. A loading value may still carry the previous data: that is how a
// provider that recomputes keeps offering what it had until the new data or an error arrives.
template <class T> class AsyncValue {
public:
    enum class Kind { Loading, Data, Error };

    static AsyncValue loading() { return AsyncValue(Kind::Loading, std::nullopt, nullptr); }
    static AsyncValue data(T value) { return AsyncValue(Kind::Data, std::move(value), nullptr); }
    static AsyncValue error(std::exception_ptr error) {
        return AsyncValue(Kind::Error, std::nullopt, std::move(error));
    }
    // Loading again, keeping whatever data `previous` offered.
    static AsyncValue reloading(const AsyncValue& previous) {
        return AsyncValue(Kind::Loading, previous.m_value, nullptr);
    }

    Kind kind() const { return m_kind; }
    bool isLoading() const { return m_kind == Kind::Loading; }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_kind == Kind::Error; }
    const T& value() const { return *m_value; }
    const std::optional<T>& valueOrNone() const { return m_value; }
    std::exception_ptr error() const { return m_error; }
    QString errorText() const { return lumora::errorText(m_error); }

private:
    AsyncValue(Kind kind, std::optional<T> value, std::exception_ptr error)
        : m_kind(kind)
        , m_value(std::move(value))
        , m_error(std::move(error)) {}

    Kind m_kind;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

} // namespace lumora

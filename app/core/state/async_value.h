#pragma once

#include "core/error.h"

#include <QMetaType>
#include <QVariant>
#include <exception>
#include <optional>

namespace lumora {

// What QML sees of an AsyncValue: flags, the value as a QVariant and the error's text.
struct AsyncValueView {
    Q_GADGET
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool hasValue MEMBER hasValue CONSTANT)
    Q_PROPERTY(bool hasError MEMBER hasError CONSTANT)
    Q_PROPERTY(QVariant value MEMBER value CONSTANT)
    Q_PROPERTY(QString errorText MEMBER errorText CONSTANT)
public:
    bool loading = false;
    bool hasValue = false;
    bool hasError = false;
    QVariant value;
    QString errorText;
};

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
    bool isRefreshing() const { return isLoading() && m_value.has_value(); }
    bool hasValue() const { return m_value.has_value(); }
    bool hasError() const { return m_kind == Kind::Error; }
    const T& value() const { return *m_value; }
    const std::optional<T>& valueOrNone() const { return m_value; }
    std::exception_ptr error() const { return m_error; }
    QString errorText() const { return lumora::errorText(m_error); }

    template <class OnData, class OnLoading, class OnError>
    auto when(OnData onData, OnLoading onLoading, OnError onError) const {
        if (m_kind == Kind::Error)
            return onError(m_error);
        if (m_value)
            return onData(*m_value);
        return onLoading();
    }

private:
    AsyncValue(Kind kind, std::optional<T> value, std::exception_ptr error)
        : m_kind(kind)
        , m_value(std::move(value))
        , m_error(std::move(error)) {}

    Kind m_kind;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

// Conversion of provider values to what QML bindings read. Types without a Qt meta-type (a
// repository held by shared_ptr, say) have no QML form.
template <class T> QVariant toQmlVariant(const T& value) {
    if constexpr (QMetaTypeId2<T>::Defined)
        return QVariant::fromValue(value);
    else
        return QVariant();
}

template <class T> QVariant toQmlVariant(const std::optional<T>& value) {
    return value ? toQmlVariant(*value) : QVariant();
}

template <class T> QVariant toQmlVariant(const AsyncValue<T>& async) {
    AsyncValueView view;
    view.loading = async.isLoading();
    view.hasValue = async.hasValue();
    view.hasError = async.hasError();
    if (async.hasValue())
        view.value = toQmlVariant(async.value());
    view.errorText = async.errorText();
    return QVariant::fromValue(view);
}

} // namespace lumora

Q_DECLARE_METATYPE(lumora::AsyncValueView)

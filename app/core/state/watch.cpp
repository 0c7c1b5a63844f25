/*
 * Binds a QML object to a provider looked up by name on the root scope. Setting the name or
 * argument, or completing the object, leads to resubscribe, which swaps the watched element and
 * announces the change. The getters keep no copy: each one reads the element's current value
 * through raw and unpacks it if it is an AsyncValueView.
 */
#include "core/state/watch.h"

#include "core/state/async_value.h"
#include "core/state/provider_registry.h"

#include <QDebug>

namespace lumora {

Watch::Watch(QObject* parent)
    : QObject(parent) {}

void Watch::setProvider(const QString& name) {
    if (name == m_provider)
        return;
    m_provider = name;
    emit providerChanged();
    resubscribe();
}

void Watch::setArgument(const QVariant& argument) {
    if (argument == m_argument)
        return;
    m_argument = argument;
    emit providerChanged();
    resubscribe();
}

void Watch::componentComplete() {
    m_complete = true;
    resubscribe();
}

void Watch::resubscribe() {
    // Before completion the setters only store their values, so a provider and its argument set
    // together cause one subscription, not two.
    if (!m_complete)
        return;
    m_subscription.reset();
    m_element.clear();
    auto* container = ProviderContainer::root();
    const ProviderBase* provider = ProviderRegistry::find(m_provider, m_argument);
    if (container && provider) {
        auto& element = container->elementForBase(*provider);
        // Flushing before connecting keeps this recomputation from signalling here; the emit at
        // the end covers it.
        element.flush();
        m_element = &element;
        m_subscription = Subscription(
            &element, connect(&element, &ProviderElementBase::changed, this, &Watch::changed));
    } else if (!m_provider.isEmpty()) {
        qWarning() << "Watch: no provider named" << m_provider;
    }
    // Sent even when nothing was found, so bindings let go of the previous provider's value.
    emit changed();
}

QVariant Watch::raw() const {
    // The pointer clears itself when the element is destroyed, and the value then reads as
    // invalid.
    return m_element ? m_element->qmlValue() : QVariant();
}

QVariant Watch::value() const {
    const QVariant v = raw();
    if (v.metaType() == QMetaType::fromType<AsyncValueView>())
        return v.value<AsyncValueView>().value;
    return v;
}

bool Watch::loading() const {
    const QVariant v = raw();
    return v.metaType() == QMetaType::fromType<AsyncValueView>() &&
           v.value<AsyncValueView>().loading;
}

bool Watch::hasValue() const {
    const QVariant v = raw();
    if (v.metaType() == QMetaType::fromType<AsyncValueView>())
        return v.value<AsyncValueView>().hasValue;
    // A plain value has no loading or error state, so being valid is enough.
    return v.isValid();
}

bool Watch::hasError() const {
    const QVariant v = raw();
    return v.metaType() == QMetaType::fromType<AsyncValueView>() &&
           v.value<AsyncValueView>().hasError;
}

QString Watch::errorText() const {
    const QVariant v = raw();
    return v.metaType() == QMetaType::fromType<AsyncValueView>()
               ? v.value<AsyncValueView>().errorText
               : QString();
}

QObject* Watch::holder() const {
    return m_element ? m_element->holderObject() : nullptr;
}

void Watch::refresh() {
    if (m_element)
        m_element->invalidate();
}

} // namespace lumora

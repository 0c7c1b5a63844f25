/*
 * Decides when a provider's value is computed and tracks what it depends on, while subclasses do
 * the computing in build(). A dependency's change marks the element stale and posts a flush; that
 * flush, or an earlier read, drops the old dependencies and builds again, and the recipe records
 * new ones as it watches.
 */
#include "core/state/provider_element.h"

#include "core/state/provider_container.h"

#include "core/logging.h"

#include <QTimer>

namespace lumora {

ProviderElementBase::ProviderElementBase(ProviderContainer& container, const ProviderBase& provider)
    : m_container(container)
    , m_provider(provider) {
    m_provider.elementCreated();
}

ProviderElementBase::~ProviderElementBase() {
    releaseDependencies();
    m_container.forgetDisposeCheck(this);
    // Last: a family may forget the provider once its last value is gone.
    m_provider.elementDestroyed();
}

void ProviderElementBase::reportLateWatch(const ProviderBase& watched) const {
    qCCritical(lumoraState).noquote()
        << m_provider.name() << "watched" << watched.name()
        << "after its build step; the dependency is not recorded (use read, or watch before the "
           "first await)";
    Q_ASSERT_X(false, "Ref::watch", "watch after the provider's build step");
}

void ProviderElementBase::ensureBuilt() {
    if (m_built || m_building)
        return;
    m_building = true;
    build();
    m_building = false;
    m_built = true;
    m_stale = false;
}

void ProviderElementBase::flush() {
    if (!m_built) {
        ensureBuilt();
        return;
    }
    if (!m_stale || m_building)
        return;
    // Cleared before build(), so an invalidate() that arrives while the recipe runs marks the
    // value stale again and its posted flush recomputes once more.
    m_stale = false;
    // A dependency's count may drop from 1 to 0 here and return to 1 when the recipe watches it
    // again; the deferred dispose check then sees 1 and keeps it.
    releaseDependencies();
    m_building = true;
    build();
    m_building = false;
}

void ProviderElementBase::invalidate() {
    if (m_stale)
        return;
    m_stale = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void ProviderElementBase::addListener() {
    ++m_listeners;
}

void ProviderElementBase::removeListener() {
    if (--m_listeners <= 0) {
        m_listeners = 0;
        m_container.scheduleDisposeCheck(this);
    }
}

void ProviderElementBase::addDependency(ProviderElementBase* dependency) {
    // Watching the same provider twice counts as one listener, matching the single
    // removeListener() in releaseDependencies().
    for (const auto& existing : m_dependencies)
        if (existing == dependency)
            return;
    m_dependencies.push_back(dependency);
    dependency->addListener();
    m_dependencyConnections.push_back(
        connect(dependency, &ProviderElementBase::changed, this, [this] { invalidate(); }));
}

void ProviderElementBase::releaseDependencies() {
    for (auto& connection : m_dependencyConnections)
        disconnect(connection);
    m_dependencyConnections.clear();
    auto dependencies = std::move(m_dependencies);
    m_dependencies.clear();
    for (const auto& dependency : dependencies)
        if (dependency)
            dependency->removeListener();
}

} // namespace lumora

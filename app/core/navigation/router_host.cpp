#include "core/navigation/router_host.h"

#include "core/navigation/router_provider.h"
#include "core/state/root_singleton.h"

#include <QTimer>
#include <utility>

namespace lumora {

namespace {
QPointer<RouterHost> g_instance;
}

RouterHost::RouterHost(ProviderContainer* container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    g_instance = this;
    m_subscription = m_container->watch(routerProvider, [this] { follow(); });
    m_router = m_container->read(routerProvider);
}

RouterHost::~RouterHost() = default;

RouterHost* RouterHost::create(QQmlEngine*, QJSEngine*) {
    return rootScopedSingleton(g_instance, "RouterHost");
}

void RouterHost::follow() {
    auto next = m_container->read(routerProvider);
    if (next == m_router)
        return;
    auto previous = std::exchange(m_router, std::move(next));
    emit routerChanged();
    // The scene of the previous router is torn down after this signal; the router goes after
    // it, so no binding of that scene ever sees its router vanish.
    QTimer::singleShot(0, this, [previous = std::move(previous)] {});
}

void RouterHost::go(const QString& location, const QVariant& extra) {
    if (m_router)
        m_router->go(location, extra);
}

void RouterHost::push(const QString& location, const QVariant& extra) {
    if (m_router)
        m_router->push(location, extra);
}

void RouterHost::pushPage(const QUrl& source, const QVariantMap& properties) {
    if (m_router)
        m_router->pushPage(source, properties);
}

bool RouterHost::pop() {
    return m_router && m_router->pop();
}

} // namespace lumora

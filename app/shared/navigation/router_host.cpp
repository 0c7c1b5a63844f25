/*
 * Carries navigation calls to whichever router the provider gives at the moment, and holds back
 * work that needs a signed-in one. The constructor subscribes and takes the first router; follow()
 * swaps it when the provider gives another, then openPending() releases the waiting location and
 * actions. Calls made while there is no router do nothing.
 */
#include "shared/navigation/router_host.h"

#include "core/logging.h"

#include <QTimer>
#include <utility>

namespace lumora {

namespace {
QPointer<RouterHost> g_instance;
}

// The provider is kept by reference, so it must outlive the host.
RouterHost::RouterHost(ProviderContainer* container, const RouterSource& routers, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_routers(routers) {
    g_instance = this;
    m_subscription = m_container->watch(m_routers, [this] { follow(); });
    m_router = m_container->read(m_routers);
}

RouterHost::~RouterHost() = default;

RouterHost* RouterHost::create(QQmlEngine*, QJSEngine*) {
    if (!g_instance) {
        qCCritical(lumoraNavigation, "Navigator used before start-up made it");
        return nullptr;
    }
    // QML would otherwise take ownership of the instance and delete it with the engine.
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

void RouterHost::follow() {
    auto next = m_container->read(m_routers);
    if (next == m_router)
        return;
    auto previous = std::exchange(m_router, std::move(next));
    emit routerChanged();
    openPending();
    // The scene of the previous router is torn down after this signal; the router goes after
    // it, so no binding of that scene ever sees its router vanish.
    QTimer::singleShot(0, this, [previous = std::move(previous)] {});
}

void RouterHost::openOnceSignedIn(const QString& location) {
    // A later location replaces one still waiting, while actions queue up.
    m_pendingOpen = location;
    openPending();
}

void RouterHost::runOnceSignedIn(std::function<void()> action) {
    m_pendingActions.append(std::move(action));
    openPending();
}

void RouterHost::openPending() {
    if (!m_router || !m_router->signedIn())
        return;
    // The slot is emptied before go() runs, so a nested call cannot open the location twice.
    if (m_pendingOpen)
        m_router->go(*std::exchange(m_pendingOpen, std::nullopt));
    // An action that adds another puts it in the fresh list, not the one being walked.
    for (const auto& action : std::exchange(m_pendingActions, {}))
        action();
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

void RouterHost::pushModal(const QUrl& source, const QVariantMap& properties) {
    if (m_router)
        m_router->pushModal(source, properties);
}

bool RouterHost::pop() {
    return m_router && m_router->pop();
}

} // namespace lumora

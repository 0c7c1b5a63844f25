#pragma once

#include "core/state/providers.h"
#include "shared/navigation/router.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <memory>
#include <optional>

namespace lumora {

// What screens navigate with: `Navigator.push("/register")`, `Navigator.pop()`. It follows the
// app's router provider, so a call always reaches the router of the current signed-in status.
// Start-up makes the one instance before QML loads.
class RouterHost : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigator)
    QML_SINGLETON
    Q_PROPERTY(lumora::Router* router READ router NOTIFY routerChanged)

public:
    using RouterSource = Provider<std::shared_ptr<Router>>;

    RouterHost(ProviderContainer* container, const RouterSource& routers,
               QObject* parent = nullptr);
    ~RouterHost() override;
    static RouterHost* create(QQmlEngine*, QJSEngine*);

    Router* router() const { return m_router.get(); }

    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void pushPage(const QUrl& source, const QVariantMap& properties = {});
    Q_INVOKABLE void pushModal(const QUrl& source, const QVariantMap& properties = {});
    Q_INVOKABLE bool pop();

    // Goes to `location` as soon as a signed-in router is there (now, or after the session is
    // restored or the user signed in), once. The usual redirects apply; an unknown location
    // shows the not-found page.
    void openOnceSignedIn(const QString& location);
    // Runs `action` as soon as a signed-in router is there, once, after any location waiting.
    void runOnceSignedIn(std::function<void()> action);

Q_SIGNALS:
    void routerChanged();

private:
    void follow();
    void openPending();

    ProviderContainer* m_container;
    const RouterSource& m_routers;
    std::shared_ptr<Router> m_router;
    std::optional<QString> m_pendingOpen;
    QList<std::function<void()>> m_pendingActions;
    Subscription m_subscription;
};

} // namespace lumora

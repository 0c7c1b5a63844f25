/*
 * Watches the auth notifier, creates a router from its signed-in status and hands it out with a
 * deleter that waits for the event loop.
 */
#include "core/navigation/router_provider.h"

#include "features/auth/data/auth_providers.h"

namespace lumora {

const Provider<std::shared_ptr<Router>>
    routerProvider(QStringLiteral("routerProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        AuthNotifier* auth = ref.watch(authStateProvider);
        return std::shared_ptr<Router>(new Router(isSignedIn(auth->state())),
                                       [](Router* router) { router->deleteLater(); });
    });

} // namespace lumora

/*
 * Wires the session together: the notifier is built on the repository, and the signed-in flag is
 * derived from the notifier's state.
 */
#include "features/auth/data/auth_providers.h"

#include "core/api/api_providers.h"
#include "core/storage/storage_providers.h"

namespace lumora {

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider(
    QStringLiteral("authRepositoryProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_shared<AuthRepository>(ref.read(apiClientProvider),
                                                ref.read(secureStorageProvider));
    });

const NotifierProvider<AuthNotifier>
    authStateProvider(QStringLiteral("authStateProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        // The container is passed as the scope whose session the notifier ends when the account
        // changes.
        return std::make_unique<AuthNotifier>(ref.read(authRepositoryProvider), &ref.container());
    });

const Provider<bool> signedInProvider(QStringLiteral("signedInProvider"), Lifetime::KeepAlive,
                                      [](Ref& ref) {
                                          // Watched, not read once, so the flag is worked out
                                          // again when the session state changes.
                                          return isSignedIn(ref.watch(authStateProvider)->state());
                                      });

} // namespace lumora

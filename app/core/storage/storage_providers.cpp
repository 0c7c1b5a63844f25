/*
 * Defines the two storage providers: one has to be overridden before it is read, the other builds
 * its service with default arguments.
 */
#include "core/storage/storage_providers.h"

namespace lumora {

const Provider<std::shared_ptr<PrefsStorage>> prefsStorageProvider(
    QStringLiteral("prefsStorageProvider"), Lifetime::KeepAlive,
    [](Ref&) -> std::shared_ptr<PrefsStorage> {
        // PrefsStorage::init() is a coroutine and this factory returns synchronously, so it cannot
        // open the store itself.
        throw NotImplementedError(QStringLiteral(
            "prefsStorageProvider n'a pas de valeur propre : fournissez le PrefsStorage ouvert au "
            "démarrage en surcharge de la portée racine (ProviderContainer::overrideWith)."));
    });

const Provider<std::shared_ptr<SecureStorageService>>
    secureStorageProvider(QStringLiteral("secureStorageProvider"), Lifetime::KeepAlive,
                          [](Ref&) { return std::make_shared<SecureStorageService>(); });

} // namespace lumora

/*
 * Defines a keep-alive provider whose recipe throws, so a forgotten override of the start-up
 * options gives an explanatory error instead of silent default addresses.
 */
#include "core/startup/startup_providers.h"

namespace lumora {

const Provider<StartupOptions> startupOptionsProvider(
    QStringLiteral("startupOptionsProvider"), Lifetime::KeepAlive, [](Ref&) -> StartupOptions {
        throw NotImplementedError(QStringLiteral(
            "startupOptionsProvider n'a pas de valeur propre : fournissez les options de démarrage "
            "en surcharge de la portée racine (ProviderContainer::overrideWith)."));
    });

} // namespace lumora

/*
 * Keeps one process-wide map from provider name to resolver; a lookup runs the resolver with the
 * caller's argument.
 */
#include "core/state/provider_registry.h"

namespace lumora {

QHash<QString, ProviderRegistry::Resolver>& ProviderRegistry::table() {
    static QHash<QString, Resolver> resolvers;
    return resolvers;
}

void ProviderRegistry::add(const QString& name, Resolver resolver) {
    // Adding a name again replaces its earlier resolver.
    table().insert(name, std::move(resolver));
}

const ProviderBase* ProviderRegistry::find(const QString& name, const QVariant& argument) {
    const auto it = table().constFind(name);
    return it == table().constEnd() ? nullptr : (*it)(argument);
}

} // namespace lumora

/*
 * Makes providers findable by name at run time: expose files a resolver under the provider's own
 * name, and find runs it with the argument given.
 */
#pragma once

#include "core/state/providers.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

namespace lumora {

// Providers that QML may watch, by name ("collectionStatsProvider"). A family resolves its member
// from the argument QML passes.
class ProviderRegistry {
public:
    using Resolver = std::function<const ProviderBase*(const QVariant& argument)>;

    static void add(const QString& name, Resolver resolver);
    static const ProviderBase* find(const QString& name, const QVariant& argument = {});

    template <class P> static const P& expose(const P& provider) {
        // Captures the provider by reference, so it must outlive every lookup; the argument is
        // ignored.
        add(provider.name(), [&provider](const QVariant&) { return &provider; });
        return provider;
    }
    template <class Arg, class P>
    static const Family<Arg, P>& expose(const Family<Arg, P>& family) {
        add(family.name(), [&family](const QVariant& argument) -> const ProviderBase* {
            // A missing argument is an invalid QVariant, which converts to nothing, so the lookup
            // gives null.
            if (!argument.canConvert<Arg>())
                return nullptr;
            return &family(argument.value<Arg>());
        });
        return family;
    }

private:
    static QHash<QString, Resolver>& table();
};

} // namespace lumora

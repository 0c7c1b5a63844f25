#pragma once

#include "core/logging.h"
#include "core/state/provider_container.h"

#include <QJSEngine>
#include <QPointer>

namespace lumora {

// The `create` of a QML singleton that lives on the app's root scope. Start-up makes the one
// instance before QML loads (its constructor records itself in `instance`); a scene loaded
// without one, as tests do, gets one made on the root scope. C++ keeps ownership either way.
template <typename T> T* rootScopedSingleton(QPointer<T>& instance, const char* name) {
    if (!instance) {
        if (!ProviderContainer::root()) {
            qCCritical(lumoraState, "%s used before the app's root scope exists", name);
            return nullptr;
        }
        instance = new T(ProviderContainer::root());
    }
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

} // namespace lumora

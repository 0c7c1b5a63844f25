#include "core/state/view_model.h"

#include "core/logging.h"

namespace lumora {

ViewModel::ViewModel(QObject* parent)
    : ViewModel(ProviderContainer::root(), parent) {}

ViewModel::ViewModel(ProviderContainer* scope, QObject* parent)
    : QObject(parent)
    , m_scope(scope) {
    // Without a scope nothing could be shown; this is a start-up fault, not a user's.
    if (!m_scope)
        qFatal("A view-model was made before the app's root scope exists");
}

} // namespace lumora

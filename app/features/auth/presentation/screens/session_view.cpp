#include "features/auth/presentation/screens/session_view.h"

#include "features/auth/data/auth_providers.h"

namespace lumora {

SessionView::SessionView(QObject* parent)
    : QObject(parent) {
    if (auto* container = ProviderContainer::root()) {
        m_notifier = container->read(authStateProvider);
        m_subscription = container->watch(authStateProvider, [this] { emit sessionChanged(); });
    }
}

bool SessionView::busy() const {
    return m_notifier && m_notifier->state().isLoading();
}

bool SessionView::hasError() const {
    return m_notifier && m_notifier->state().hasError();
}

QString SessionView::errorText() const {
    return hasError() ? m_notifier->state().errorText() : QString();
}

} // namespace lumora

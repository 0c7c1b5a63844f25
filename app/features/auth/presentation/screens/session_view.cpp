#include "features/auth/presentation/screens/session_view.h"

#include "features/auth/data/auth_providers.h"

namespace lumora {

SessionView::SessionView(QObject* parent)
    : ViewModel(parent)
    , m_notifier(read(authStateProvider)) {
    watch(authStateProvider, [this] { emit sessionChanged(); });
}

bool SessionView::busy() const {
    return m_notifier->state().isLoading();
}

bool SessionView::hasError() const {
    return m_notifier->state().hasError();
}

QString SessionView::errorText() const {
    return hasError() ? m_notifier->state().errorText() : QString();
}

bool SessionView::canRetryRestore() const {
    return m_notifier->restoreUnreachable();
}

void SessionView::retryRestore() {
    if (canRetryRestore())
        m_notifier->restore();
}

} // namespace lumora

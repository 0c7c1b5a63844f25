/*
 * Presents the auth provider's state as page properties, read afresh from the notifier on each
 * call, with one signal for a change of any of them.
 */
#include "features/auth/presentation/screens/session_view.h"

#include "features/auth/data/auth_providers.h"

namespace lumora {

SessionView::SessionView(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(authStateProvider, [this] { emit sessionChanged(); });
}

AuthNotifier* SessionView::notifier() const {
    return scope().read(authStateProvider);
}

bool SessionView::busy() const {
    return notifier()->state().isLoading();
}

bool SessionView::hasError() const {
    return notifier()->state().hasError();
}

QString SessionView::errorText() const {
    return hasError() ? notifier()->state().errorText() : QString();
}

bool SessionView::canRetryRestore() const {
    return notifier()->restoreUnreachable();
}

void SessionView::retryRestore() {
    // Without an unreachable restore reported by the notifier the call does nothing, so it cannot
    // start a restore after some other failure.
    if (canRetryRestore())
        notifier()->restore();
}

} // namespace lumora

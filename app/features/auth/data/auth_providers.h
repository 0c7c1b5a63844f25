#pragma once

#include "core/state/providers.h"
#include "features/auth/data/auth_notifier.h"
#include "features/auth/data/auth_repository.h"

#include <memory>

namespace lumora {

// The one AuthRepository, over the shared API client and the secure store.
extern const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;

// The one session state holder; creating it starts the session check.
extern const NotifierProvider<AuthNotifier> authStateProvider;

// Whether a user is signed in. It changes only when that flips: an attempt that starts or fails,
// or a user refreshed while signed in, leaves it as it was.
extern const Provider<bool> signedInProvider;

} // namespace lumora

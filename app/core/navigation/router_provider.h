#pragma once

#include "core/navigation/router.h"
#include "core/state/providers.h"

#include <memory>

namespace lumora {

// The router of the current session state: a new one, starting again at "/home", each time the
// state changes. Routers are released with deleteLater so that pages still being torn down can
// read theirs until the event loop comes round.
extern const Provider<std::shared_ptr<Router>> routerProvider;

} // namespace lumora

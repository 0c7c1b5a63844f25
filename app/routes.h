#pragma once

#include "core/state/providers.h"
#include "shared/navigation/route_table.h"
#include "shared/navigation/router.h"

#include <memory>

namespace lumora {

// Every location of the app: one line per route.
std::shared_ptr<const RouteTable> appRoutes();

// The router of the current signed-in status: a new one, starting again at "/home" under the
// redirect, each time the user signs in or out. Other session changes (an attempt starting or
// failing, a refreshed user) keep the router and every page the user has open. Routers are
// released with deleteLater so that pages still being torn down can read theirs until the event
// loop comes round.
extern const Provider<std::shared_ptr<Router>> routerProvider;

} // namespace lumora

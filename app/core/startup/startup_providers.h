#pragma once

#include "core/startup/startup_options.h"
#include "core/state/providers.h"

namespace lumora {

// The options this run was started with (backend and card-database addresses). Like the
// preference store it has no value of its own: start-up supplies the parsed options as an
// override of the root scope.
extern const Provider<StartupOptions> startupOptionsProvider;

} // namespace lumora

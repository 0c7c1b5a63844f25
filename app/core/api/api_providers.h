#pragma once

#include "core/api/api_client.h"
#include "core/state/providers.h"

#include <memory>

namespace lumora {

// The one backend client, created on first read with the start-up's backend address; it shares
// the one secure store, which it asks for the token before every request.
extern const Provider<std::shared_ptr<ApiClient>> apiClientProvider;

} // namespace lumora

#pragma once

#include "core/api/api_client.h"
#include "core/state/providers.h"

#include <memory>

namespace lumora {

// The one backend client, created on first read with the start-up's backend address; it reads
// the secure store once, at creation.
extern const Provider<std::shared_ptr<ApiClient>> apiClientProvider;

} // namespace lumora

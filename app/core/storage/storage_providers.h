#pragma once

#include "core/state/providers.h"
#include "core/storage/prefs_storage.h"
#include "core/storage/secure_storage_service.h"

#include <memory>

namespace lumora {

// The one PrefsStorage opened at start-up. It has no value of its own: start-up supplies it as
// an override of the root container.
extern const Provider<std::shared_ptr<PrefsStorage>> prefsStorageProvider;

// The one SecureStorageService, created on first read.
extern const Provider<std::shared_ptr<SecureStorageService>> secureStorageProvider;

} // namespace lumora

/*
 * Builds the shared client from the start-up address and the secure store, leaving the time-outs
 * and user agent at ApiConfig's defaults.
 */
#include "core/api/api_providers.h"

#include "core/startup/startup_providers.h"
#include "core/storage/storage_providers.h"

namespace lumora {

const Provider<std::shared_ptr<ApiClient>>
    apiClientProvider(QStringLiteral("apiClientProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        ApiConfig config;
        config.baseUrl = ref.read(startupOptionsProvider).apiUrl;
        return std::make_shared<ApiClient>(config, ref.read(secureStorageProvider));
    });

} // namespace lumora

#include "core/api/api_providers.h"

#include "core/startup/startup_options.h"
#include "core/storage/storage_providers.h"

namespace lumora {

const Provider<std::shared_ptr<ApiClient>>
    apiClientProvider(QStringLiteral("apiClientProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        auto store = ref.read(secureStorageProvider);
        ApiConfig config;
        config.baseUrl = StartupOptions::current().apiUrl;
        auto client = std::make_shared<ApiClient>(config, store.get());
        // The client only borrows the store; keep it alive as long as the client.
        return std::shared_ptr<ApiClient>(client.get(), [client, store](ApiClient*) {});
    });

} // namespace lumora

#include "server.h"

#include "api/routes.h"
#include "catalogue/loader.h"
#include "db/migrations.h"
#include "demo/demo_account.h"
#include "http/http_server.h"
#include "http/router.h"
#include "store/card_index.h"

#include <iostream>

namespace lumora {

void prepareDatabase(const Settings& settings) {
    db::Connection connection(settings.database.string());
    db::migrate(connection);
    if (catalogue::isEmpty(connection) && !settings.catalogue.empty()) {
        const auto report = catalogue::load(connection, catalogue::findFiles(settings.catalogue));
        std::cerr << "catalogue loaded: " << report.cards << " cards, " << report.printings
                  << " printings, " << report.otherLanguages << " printings in other languages"
                  << std::endl;
    }
    if (settings.demoEmail && settings.demoPassword)
        demo::ensureDemoAccount(connection, *settings.demoEmail, *settings.demoPassword);
}

int runServer(const Settings& settings, const std::function<void(int)>& onListening) {
    prepareDatabase(settings);
    // Workers and the slow lane each hold at most one connection at a time.
    constexpr int kSlowLaneThreads = 2;
    db::Pool pool(settings.database.string(), settings.threads + kSlowLaneThreads + 1,
                  settings.busyTimeoutMs);

    Settings effective = settings;
    // Built after prepareDatabase, which is the only writer of the catalogue.
    const store::CardIndex cardIndex(*pool.acquire());
    http::Router router(pool, effective, &cardIndex);
    api::addAuthRoutes(router, effective);
    api::addCardRoutes(router);
    api::addCollectionRoutes(router);
    api::addSubCollectionRoutes(router);
    api::addImportRoutes(router);
    api::addWishlistRoutes(router);
    api::addGoalRoutes(router);
    api::addDeckRoutes(router);
    api::addCardDatabaseRoutes(router);
    api::addImageRoutes(router);

    http::HttpServer server(router, settings.http,
                            {.workers = settings.threads, .slowLane = kSlowLaneThreads});

    std::string error;
    const int port = server.listen(settings.host, settings.port, error);
    if (port < 0) {
        std::cerr << "cannot listen on " << settings.host << ":" << settings.port << ": " << error
                  << std::endl;
        return 1;
    }
    if (effective.publicUrl.empty())
        effective.publicUrl = "http://" + settings.host + ":" + std::to_string(port);
    onListening(port);
    server.run();
    return 0;
}

} // namespace lumora

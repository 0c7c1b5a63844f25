#include "server.h"

#include "api/routes.h"
#include "catalogue/loader.h"
#include "catalogue/source.h"
#include "db/migrations.h"
#include "demo/demo_account.h"
#include "http/http_server.h"
#include "http/router.h"
#include "store/live_card_index.h"
#include "store/price_history.h"

#include <iostream>

namespace lumora {

void prepareDatabase(const Settings& settings) {
    const auto opened = db::open(settings.database, {.busyTimeoutMs = settings.busyTimeoutMs});
    db::Connection& connection = *opened;
    // Instances starting together on one database: one migrates and loads, the others wait and
    // then find it done.
    connection.lockSetup();
    db::migrate(connection);
    catalogue::fillCardDatabaseSearch(connection);
    if (catalogue::isEmpty(connection) && !settings.catalogue.empty()) {
        const auto report = catalogue::load(connection, catalogue::findFiles(settings.catalogue));
        std::cerr << "catalogue loaded: " << report.cards << " cards, " << report.printings
                  << " printings, " << report.otherLanguages << " printings in other languages"
                  << std::endl;
        // PostgreSQL plans by its statistics, which a freshly filled database does not have
        // until autovacuum comes round.
        if (connection.dialect() == db::Dialect::Postgres)
            connection.exec("ANALYZE");
    }
    if (settings.demoEmail && settings.demoPassword)
        demo::ensureDemoAccount(connection, *settings.demoEmail, *settings.demoPassword);
    connection.unlockSetup();
}

int runServer(const Settings& settings, const std::function<void(int)>& onListening) {
    prepareDatabase(settings);
    // Workers and the slow lane each hold at most one connection at a time; with fewer
    // connections than that, a request waits for one.
    constexpr int kSlowLaneThreads = 2;
    const int connections = settings.databaseConnections > 0
                                ? settings.databaseConnections
                                : settings.threads + kSlowLaneThreads + 1;
    db::Pool pool(settings.database, connections, {.busyTimeoutMs = settings.busyTimeoutMs});

    Settings effective = settings;
    // Built after prepareDatabase; rebuilt and swapped in when a refresh writes a newer
    // catalogue generation.
    const store::LiveCardIndex cardIndex(settings.database,
                                         {.busyTimeoutMs = settings.busyTimeoutMs},
                                         std::chrono::milliseconds(settings.cataloguePollMs));
    // Newer catalogues fetched or watched, when a source is given.
    std::unique_ptr<catalogue::CatalogueSource> source;
    if (!settings.catalogueSource.empty()) {
        catalogue::SourceOptions options;
        options.source = settings.catalogueSource;
        options.database = settings.database;
        options.directory = !settings.catalogueSourceDir.empty()
                                ? std::filesystem::path(settings.catalogueSourceDir)
                            : db::isPostgresTarget(settings.database)
                                ? std::filesystem::current_path() / "catalogue-source"
                                : std::filesystem::absolute(settings.database).parent_path();
        options.interval = std::chrono::seconds(settings.catalogueSourceIntervalS);
        options.timeout = std::chrono::seconds(settings.catalogueSourceTimeoutS);
        options.maxBytes = static_cast<std::uint64_t>(settings.catalogueSourceMaxMb) << 20;
        options.authorityFile = settings.catalogueSourceCa;
        source = std::make_unique<catalogue::CatalogueSource>(std::move(options));
    }
    store::ValueHistoryCache valueHistories;
    http::Router router(pool, effective, &cardIndex, &valueHistories);
    api::addAllRoutes(router, effective);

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

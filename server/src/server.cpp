#include "server.h"

#include "api/routes.h"
#include "catalogue/loader.h"
#include "db/migrations.h"
#include "demo/demo_account.h"
#include "http/router.h"
#include "store/card_index.h"

#include <httplib.h>
#include <iostream>
#include <sys/socket.h>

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
    db::Pool pool(settings.database.string(), settings.threads + 2, settings.busyTimeoutMs);

    httplib::Server server;
    server.new_task_queue = [threads = settings.threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    server.set_payload_max_length(settings.maxBodyBytes);
    // Answers go out as two writes: with Nagle's algorithm on, the second waits for the client's
    // delayed acknowledgement (about 40 ms on every keep-alive request).
    server.set_tcp_nodelay(true);
    // The library listens with a queue of 5 connections; more clients connecting at once had
    // their connections dropped and retried a second later. The socket is kept to listen again
    // with the system's longest queue once it is bound.
    int listeningSocket = -1;
    server.set_socket_options([&listeningSocket](socket_t socket) {
        httplib::default_socket_options(socket);
        listeningSocket = socket;
    });
    server.set_keep_alive_max_count(1000);
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // Handlers always set a body; an empty one means no route matched or the server refused.
        if (!response.body.empty())
            return;
        if (response.status == 413)
            http::writeError(response, 413, "Le corps de la requête est trop volumineux.");
        else if (response.status == 404)
            http::writeError(response, 404, "Ressource introuvable.");
        else if (response.status >= 400)
            http::writeError(response, response.status, "Requête refusée.");
    });

    // Nothing of an exception reaches the client (the library would put its text in a header).
    server.set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                    std::exception_ptr) {
        std::cerr << "unhandled error on " << request.method << ' ' << request.path << std::endl;
        http::writeError(response, 500, "Erreur interne du serveur.");
    });

    Settings effective = settings;
    // Built after prepareDatabase, which is the only writer of the catalogue.
    const store::CardIndex cardIndex(*pool.acquire());
    http::Router router(server, pool, effective, &cardIndex);
    api::addAuthRoutes(router);
    api::addCardRoutes(router);
    api::addCollectionRoutes(router);
    api::addSubCollectionRoutes(router);
    api::addImportRoutes(router);
    api::addWishlistRoutes(router);
    api::addGoalRoutes(router);
    api::addDeckRoutes(router);
    api::addCardDatabaseRoutes(router);
    api::addImageRoutes(router);

    const int port = settings.port == 0
                         ? server.bind_to_any_port(settings.host)
                         : (server.bind_to_port(settings.host, settings.port) ? settings.port : -1);
    if (port < 0) {
        std::cerr << "cannot listen on " << settings.host << ":" << settings.port << std::endl;
        return 1;
    }
    if (listeningSocket >= 0 && ::listen(listeningSocket, SOMAXCONN) != 0)
        std::cerr << "cannot lengthen the connection queue; it stays at 5" << std::endl;
    if (effective.publicUrl.empty())
        effective.publicUrl = "http://" + settings.host + ":" + std::to_string(port);
    onListening(port);
    return server.listen_after_bind() ? 0 : 1;
}

} // namespace lumora

/*
 * Registers the route groups on one router in a single call, passing the settings to the auth
 * group alone, and itself serves the compiled-in OpenAPI text.
 */
#include "api/routes.h"

#include "api/openapi_document.h"

namespace lumora::api {

void addAllRoutes(http::Router& router, const Settings& settings) {
    addAuthRoutes(router, settings);
    addCardRoutes(router);
    addCollectionRoutes(router);
    addSubCollectionRoutes(router);
    addImportRoutes(router);
    addWishlistRoutes(router);
    addGoalRoutes(router);
    addDeckRoutes(router);
    addAccountRoutes(router);
    addDocumentRoutes(router);
    addCardDatabaseRoutes(router);
    addBulkDataRoutes(router);
    addImageRoutes(router);
    addDeckPageRoutes(router);
}

void addDocumentRoutes(http::Router& router) {
    router.get(
        kBase + "/openapi.json",
        [](http::Context&) {
            http::Reply reply;
            // openApiDocument() returns only a view, so its characters are copied into a string
            // that the reply owns.
            reply.text = std::string(openApiDocument());
            return reply;
        },
        http::Router::Access::Public);
}

} // namespace lumora::api

/*
 * Gives six of the route groups empty bodies, so calling them registers no endpoint.
 */
#include "api/routes.h"

namespace lumora::api {
void addImportRoutes(http::Router&) {}
void addWishlistRoutes(http::Router&) {}
void addGoalRoutes(http::Router&) {}
void addDeckRoutes(http::Router&) {}
void addCardDatabaseRoutes(http::Router&) {}
void addImageRoutes(http::Router&) {}
} // namespace lumora::api

#pragma once

#include "http/router.h"
#include "store/price_history.h"

namespace lumora::api {

// Every endpoint the server serves: the groups below, and the API's own description.
void addAllRoutes(http::Router& router, const Settings& settings);

// Each group registers its endpoints under the API base path.
void addAuthRoutes(http::Router& router, const Settings& settings);
void addCardRoutes(http::Router& router);
void addCollectionRoutes(http::Router& router);
void addSubCollectionRoutes(http::Router& router);
void addImportRoutes(http::Router& router);
void addWishlistRoutes(http::Router& router);
void addGoalRoutes(http::Router& router);
void addDeckRoutes(http::Router& router);
// The whole account in one document, and back.
void addAccountRoutes(http::Router& router);
// GET /api/v1/openapi.json: the OpenAPI document of every endpoint, compiled in.
void addDocumentRoutes(http::Router& router);

// Outside the API: the card-database search and the card images.
void addCardDatabaseRoutes(http::Router& router);
void addBulkDataRoutes(http::Router& router);
void addImageRoutes(http::Router& router);
// The pages of public decks, for anyone with their address.
void addDeckPageRoutes(http::Router& router);

inline const std::string kBase = "/api/v1";

// The `days` (1 to 3650, 90 when absent) and `currency` (eur or usd) of a history request; 400
// for anything else.
struct HistoryWindow {
    int days = 90;
    store::Currency currency = store::Currency::Eur;
};
HistoryWindow historyWindow(const http::Context& context);

} // namespace lumora::api

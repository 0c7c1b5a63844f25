#pragma once

#include "http/router.h"
#include "store/card_query.h"

namespace lumora::api {

// Reads the card-list query string; a malformed value answers 422 naming the parameter.
store::CardQuery parseCardQuery(const http::Context& context);

bool isColourCode(const std::string& code);
bool isRarity(const std::string& rarity);

} // namespace lumora::api

#pragma once

#include <optional>
#include <string>

namespace lumora::carddb {

// The part of the card-database query language this server understands: an exact name
// (`!"Name"` or `!Name`), `lang:xx`, `t:` (the type line contains), `s:` / `e:` / `set:` (the
// set code), and otherwise words that the name must contain. A query of filters alone
// (`lang:fr`, `t:dragon`) is a query.
struct SearchQuery {
    std::optional<std::string> exactName;
    std::string nameContains;
    std::string lang = "en";
    std::string typeContains; // folded
    std::string set;          // lower case
};

std::optional<SearchQuery> parseSearchQuery(const std::string& q);

} // namespace lumora::carddb

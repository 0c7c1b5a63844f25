#pragma once

#include <optional>
#include <string>

namespace lumora::carddb {

// The part of the card-database query language this server understands: an exact name
// (`!"Name"` or `!Name`), a `lang:xx` filter, and otherwise words that the name must contain.
struct SearchQuery {
    std::optional<std::string> exactName;
    std::string nameContains;
    std::string lang = "en";
};

std::optional<SearchQuery> parseSearchQuery(const std::string& q);

} // namespace lumora::carddb

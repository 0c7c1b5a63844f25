#pragma once

#include "support/api_client.h"

#include <string>

namespace lumora::test {

// The card of that exact name as the signed-in user sees it, or null.
json findCard(ApiClient& api, const std::string& name);
// The identifier of the card's first printing, or of the printing of that set when given.
std::int64_t printingId(ApiClient& api, const std::string& name, const std::string& set = {});
// The export lines (without the header) in their order.
std::vector<std::string> exportLines(ApiClient& api);

} // namespace lumora::test

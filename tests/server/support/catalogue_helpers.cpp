/*
 * Looks up catalogue data through the API so that tests can refer to cards by name. printingId()
 * builds on findCard(), and failures come back as null or 0 rather than as exceptions of their
 * own.
 */
#include "support/catalogue_helpers.h"

#include <sstream>

namespace lumora::test {

json findCard(ApiClient& api, const std::string& name) {
    const Answer answer = api.get("/cards", {{"search", name}, {"per_page", "100"}});
    if (answer.status != 200)
        return nullptr;
    // The search may also return cards that merely resemble the name, so only an exact match
    // counts.
    for (const json& card : answer.body["data"])
        if (card["name"] == name)
            return card;
    return nullptr;
}

std::int64_t printingId(ApiClient& api, const std::string& name, const std::string& set) {
    const json card = findCard(api, name);
    if (card.is_null())
        return 0;
    for (const json& printing : card["printings"])
        if (set.empty() || printing["setCode"] == set)
            return printing["id"].get<std::int64_t>();
    // An unknown card and a card without that set both give 0.
    return 0;
}

std::vector<std::string> exportLines(ApiClient& api) {
    const Answer answer = api.get("/collection/export");
    std::vector<std::string> lines;
    std::istringstream in(answer.text);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

} // namespace lumora::test

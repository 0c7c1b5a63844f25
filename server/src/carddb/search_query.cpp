/*
 * Turns a search text into a SearchQuery, reading it from left to right in tokens split at spaces.
 * A known prefix sets a filter, an exclamation mark sets the exact name, and other tokens are
 * joined into the words to look for in names. A repeated filter replaces the earlier one.
 */
#include "carddb/search_query.h"

#include "util/text.h"

namespace lumora::carddb {

std::optional<SearchQuery> parseSearchQuery(const std::string& q) {
    SearchQuery query;
    std::string words;
    std::size_t i = 0;
    while (i < q.size()) {
        if (q[i] == ' ') {
            ++i;
            continue;
        }
        // Handled before the split at spaces, so !"Sol Ring" keeps its space. A missing closing
        // quote rejects the whole text.
        if (q[i] == '!' && i + 1 < q.size() && q[i + 1] == '"') {
            const std::size_t end = q.find('"', i + 2);
            if (end == std::string::npos)
                return std::nullopt;
            query.exactName = q.substr(i + 2, end - i - 2);
            i = end + 1;
            continue;
        }
        std::size_t end = q.find(' ', i);
        if (end == std::string::npos)
            end = q.size();
        // Never empty, since spaces were skipped above; token.front() below relies on that.
        const std::string token = q.substr(i, end - i);
        i = end;
        const std::string lowered = text::lower(token);
        const auto value = [&](std::size_t prefix) { return lowered.substr(prefix); };
        if (lowered.rfind("lang:", 0) == 0)
            query.lang = value(5);
        else if (lowered.rfind("t:", 0) == 0)
            query.typeContains = text::fold(token.substr(2));
        else if (lowered.rfind("type:", 0) == 0)
            query.typeContains = text::fold(token.substr(5));
        else if (lowered.rfind("s:", 0) == 0 || lowered.rfind("e:", 0) == 0)
            query.set = value(2);
        else if (lowered.rfind("set:", 0) == 0)
            query.set = value(4);
        else if (token.front() == '!')
            query.exactName = token.substr(1);
        else
            words += (words.empty() ? "" : " ") + token;
    }
    // The words were joined with single spaces, so extra spaces between them in the text do not
    // matter.
    query.nameContains = text::fold(words);
    // An exact name with nothing in it names no card: no query at all.
    if (query.exactName && text::trim(*query.exactName).empty())
        return std::nullopt;
    // A filter alone is a query ("lang:fr" lists every French card); nothing at all is none.
    if (!query.exactName && query.nameContains.empty() && query.typeContains.empty() &&
        query.set.empty() && text::lower(q).find("lang:") == std::string::npos)
        return std::nullopt;
    return query;
}

} // namespace lumora::carddb

/*
 * Turns the query string of the card list into a typed store::CardQuery. Small readers for whole
 * numbers, prices and text fetch one parameter each, and parseCardQuery combines them with checks
 * against the known colours, rarities and sort orders. An absent filter leaves its field unset or
 * at its default, while a refused value throws an error naming the parameter, so a query that is
 * returned has passed these checks.
 */
#include "api/card_query_params.h"

#include "util/text.h"

#include <algorithm>
#include <cmath>

namespace lumora::api {

namespace {

// A larger per_page is lowered to this and not refused: 500 gives 100.
constexpr int kMaxPerPage = 100;

// The fallback serves an absent parameter only; a number out of range is an error. The upper limit
// of one million also guarantees that the cast to int loses nothing.
int intParam(const http::Context& context, const char* key, int fallback, int min) {
    const auto raw = context.query(key);
    if (!raw)
        return fallback;
    const auto value = text::parseInt(*raw);
    if (!value || *value < min || *value > 1'000'000)
        throw http::invalid(key, std::string("Le paramètre ") + key +
                                     " doit être un entier supérieur ou égal à " +
                                     std::to_string(min) + ".");
    return static_cast<int>(*value);
}

// A blank value counts as no limit. The finiteness test is needed because a NaN is not below zero
// and would pass the last comparison.
std::optional<double> priceParam(const http::Context& context, const char* key) {
    const auto raw = context.query(key);
    if (!raw || text::trim(*raw).empty())
        return std::nullopt;
    const auto value = text::parseDouble(*raw);
    if (!value || !std::isfinite(*value) || *value < 0)
        throw http::invalid(key,
                            std::string("Le paramètre ") + key + " doit être un prix positif.");
    return value;
}

std::optional<std::string> textParam(const http::Context& context, const char* key) {
    const auto raw = context.query(key);
    if (!raw || text::trim(*raw).empty())
        return std::nullopt;
    return text::trim(*raw);
}

} // namespace

// Expects a single upper-case letter, so callers change the case first: "w" and "WU" are both
// refused.
bool isColourCode(const std::string& code) {
    return code.size() == 1 && std::string("WUBRG").find(code[0]) != std::string::npos;
}

bool isRarity(const std::string& rarity) {
    static const std::vector<std::string> known = {"common", "uncommon", "rare",
                                                   "mythic", "special",  "bonus"};
    return std::find(known.begin(), known.end(), rarity) != known.end();
}

// Parameters are examined in the order below and the first bad one ends the parsing, so a request
// with several mistakes hears of one at a time.
store::CardQuery parseCardQuery(const http::Context& context) {
    store::CardQuery query;
    query.page = intParam(context, "page", 1, 1);
    query.perPage = std::min(intParam(context, "per_page", 20, 1), kMaxPerPage);
    query.search = context.query("search");

    if (const auto colours = textParam(context, "colors")) {
        // Each piece is trimmed and put in upper case before it is checked, and empty pieces are
        // skipped: "w, ,U" gives W and U. A repeated colour is kept twice.
        for (std::string code : text::split(*colours, ',')) {
            code = text::trim(code);
            std::transform(code.begin(), code.end(), code.begin(), ::toupper);
            if (code.empty())
                continue;
            if (!isColourCode(code))
                throw http::invalid("colors", "Couleur inconnue : " + code + ".");
            query.colors.push_back(code);
        }
    }
    if (const auto rarity = textParam(context, "rarity")) {
        if (!isRarity(text::lower(*rarity)))
            throw http::invalid("rarity", "Rareté inconnue : " + *rarity + ".");
        query.rarity = text::lower(*rarity);
    }
    query.priceMin = priceParam(context, "price_min");
    query.priceMax = priceParam(context, "price_max");
    // Values other than "1" and "true" mean false here and raise no error, unlike include_digital
    // below.
    if (const auto owned = textParam(context, "owned"))
        query.ownedOnly = *owned == "1" || *owned == "true";
    if (const auto format = textParam(context, "format_legal"))
        query.formatLegal = text::lower(*format);
    if (context.query("sub_collection_id")) {
        const auto id = text::parseInt(*context.query("sub_collection_id"));
        if (!id)
            throw http::invalid("sub_collection_id", "Sous-collection invalide.");
        query.subCollectionId = *id;
    }
    query.typeContains = textParam(context, "type_contains");
    if (const auto digital = textParam(context, "include_digital")) {
        if (*digital != "0" && *digital != "1" && *digital != "true" && *digital != "false")
            throw http::invalid("include_digital",
                                "Le paramètre include_digital doit valoir 0 ou 1.");
        query.includeDigital = *digital == "1" || *digital == "true";
    }

    // For "name" no branch assigns anything, so the query keeps the sort it was constructed with.
    const std::string sort = textParam(context, "sort").value_or("name");
    if (sort == "cmc")
        query.sort = store::CardQuery::Sort::Cmc;
    else if (sort == "price_eur")
        query.sort = store::CardQuery::Sort::Price;
    else if (sort != "name")
        throw http::invalid("sort", "Tri inconnu : " + sort + ".");
    const std::string direction = textParam(context, "direction").value_or("asc");
    if (direction != "asc" && direction != "desc")
        throw http::invalid("direction", "Le sens doit être asc ou desc.");
    query.descending = direction == "desc";
    return query;
}

} // namespace lumora::api

/*
 * Answers card searches from the local carddb_cards table in the reply format of the card
 * database, errors included. The q parameter is parsed into a SearchQuery, whose parts are bound
 * to one fixed SQL statement, and the stored JSON bodies are returned as they were loaded.
 */
#include "api/routes.h"
#include "carddb/search_query.h"
#include "util/text.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

constexpr int kMaxResults = 175; // one page of the card database's own search

Reply scryfallError(int status, const std::string& code, const std::string& details) {
    return Reply::json(
        {{"object", "error"}, {"code", code}, {"status", status}, {"details", details}}, status);
}

Reply search(Context& context) {
    const auto q = context.query("q");
    // A missing q and one that cannot be parsed end in the same 400 reply.
    const auto query = q ? carddb::parseSearchQuery(*q) : std::nullopt;
    if (!query)
        return scryfallError(400, "bad_request", "A search query (q) is required.");
    const std::string order = context.query("order").value_or("name");

    // An exact name matches the whole name or, for a double-faced card, its front face.
    const std::string key = query->exactName ? text::nameKey(*query->exactName) : std::string();
    // An empty parameter switches its condition off, so one statement serves every combination.
    // For the front face, the key fire is compared as fire/ with the first five characters of
    // fire/ice. With an order other than released the CASE is NULL for each row, which leaves
    // name_key to decide; scryfall_id settles ties.
    auto stmt = context.db.prepare(
        "SELECT body FROM carddb_cards WHERE (?1 = 'any' OR lang = ?1) AND "
        "(?2 = '' OR name_key = ?2 OR substr(name_key, 1, length(?2) + 1) = ?2 || '/') AND "
        "(?3 = '' OR instr(name_key, ?3) > 0) "
        "ORDER BY CASE WHEN ?4 = 'released' THEN released_at END DESC, name_key, scryfall_id "
        "LIMIT ?5");
    // One row beyond the page is asked for: a 176th row proves that there are more, without a
    // separate count.
    stmt.bindAll(query->lang, key, query->nameContains, order,
                 static_cast<std::int64_t>(kMaxResults + 1));
    Json data = Json::array();
    while (stmt.step())
        data.push_back(Json::parse(stmt.text(0)));
    if (data.empty())
        return scryfallError(404, "not_found",
                             "Your query didn't match any cards. Adjust your search terms.");
    const bool more = data.size() > kMaxResults;
    if (more)
        data.erase(data.end() - 1);
    // total_cards counts the cards in this reply, so it never exceeds 175. The members are
    // evaluated from left to right, so data.size() must stay ahead of the move that empties data.
    return Reply::json({{"object", "list"},
                        {"total_cards", data.size()},
                        {"has_more", more},
                        {"data", std::move(data)}});
}

} // namespace

void addCardDatabaseRoutes(http::Router& router) {
    router.get("/carddb/cards/search", search, http::Router::Access::Public);
}

} // namespace lumora::api

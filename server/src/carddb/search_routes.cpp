/*
 * Answers the public card search from the carddb_cards table. The query text is parsed into
 * filters, the filters become one WHERE clause, and that clause serves two statements: a count,
 * which settles the 404 answers and the total, and a select for the rows of the page. The stored
 * card objects go out whole, inside a list with paging fields.
 */
#include "api/routes.h"
#include "carddb/search_query.h"
#include "util/text.h"

#include <cctype>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

constexpr int kPageSize = 175; // the card database's own page

Reply scryfallError(int status, const std::string& code, const std::string& details) {
    return Reply::json(
        {{"object", "error"}, {"code", code}, {"status", status}, {"details", details}}, status);
}

// Works byte by byte, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. The
// bytes must be unsigned: isalnum is undefined for negative values, and the shift by four picks an
// index from 0 to 15.
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Pages as the card database's search does: 175 cards each, `has_more`, the absolute address
// of the next page while there is one, and a page past the end answers 404.
Reply search(Context& context) {
    const auto q = context.query("q");
    const auto query = q ? carddb::parseSearchQuery(*q) : std::nullopt;
    if (!query)
        return scryfallError(400, "bad_request", "A search query (q) is required.");
    const std::string order = context.query("order").value_or("name");
    const auto pageText = context.query("page");
    const auto page = pageText ? text::parseInt(*pageText) : decltype(text::parseInt(""))(1);
    if (!page || *page < 1 || *page > 100000)
        return scryfallError(422, "bad_request", "The page must be a positive whole number.");

    // An exact name matches the whole name or, for a double-faced card, its front face.
    const std::string key = query->exactName ? text::nameKey(*query->exactName) : std::string();
    // An empty parameter switches its filter off, so one SQL text serves all mixes of filters. The
    // added slash keeps an exact name to a whole face: the key `fire` finds `fire/ice` but not
    // `fireball`.
    const std::string where =
        " FROM carddb_cards WHERE (?1 = 'any' OR lang = ?1) AND "
        "(?2 = '' OR name_key = ?2 OR substr(name_key, 1, length(?2) + 1) = ?2 || '/') AND "
        "(?3 = '' OR instr(name_key, ?3) > 0) AND (?4 = '' OR instr(type_key, ?4) > 0) AND "
        "(?5 = '' OR set_code = ?5)";
    const auto bindFilters = [&](db::Statement& statement) {
        statement.bindAll(query->lang, key, query->nameContains, query->typeContains, query->set);
    };
    auto count = context.db.prepare("SELECT COUNT(*)" + where);
    bindFilters(count);
    count.step();
    const std::int64_t total = count.i64(0);
    if (total == 0)
        return scryfallError(404, "not_found",
                             "Your query didn't match any cards. Adjust your search terms.");
    // With 200 matches, page 2 starts at 175 and holds 25 cards, while page 3 would start at 350
    // and is refused below.
    const std::int64_t offset = (*page - 1) * kPageSize;
    if (offset >= total)
        return scryfallError(404, "not_found", "You have paged beyond the end of the results.");

    // The first five parameters are the shared filters, so order, limit and offset follow as 6 to
    // 8. For an order other than `released` the CASE is NULL on each row and the name decides; the
    // id settles equal names, which keeps pages steady.
    auto stmt = context.db.prepare(
        "SELECT body" + where +
        " ORDER BY CASE WHEN ?6 = 'released' THEN released_at END DESC, name_key, scryfall_id "
        "LIMIT ?7 OFFSET ?8");
    bindFilters(stmt);
    stmt.bindAll(order, static_cast<std::int64_t>(kPageSize), offset);
    Json data = Json::array();
    while (stmt.step())
        data.push_back(Json::parse(stmt.text(0)));
    const bool more = offset + static_cast<std::int64_t>(data.size()) < total;
    Json answer = {{"object", "list"}, {"total_cards", total}, {"has_more", more}};
    if (more)
        answer["next_page"] =
            context.settings.publicUrl + "/carddb/cards/search?q=" + percentEncode(*q) +
            "&order=" + percentEncode(order) + "&page=" + std::to_string(*page + 1);
    answer["data"] = std::move(data);
    return Reply::json(std::move(answer));
}

} // namespace

void addCardDatabaseRoutes(http::Router& router) {
    router.get("/carddb/cards/search", search, http::Router::Access::Public);
}

} // namespace lumora::api

#pragma once

#include "db/database.h"
#include "store/card_index.h"
#include "store/card_query.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

namespace lumora::store {

using Json = nlohmann::ordered_json;

struct CardPage {
    Json data;
    std::int64_t total = 0;
};

// Reads the catalogue as one user sees it: every card carries that user's ownership, copies and
// allocations. Given the catalogue's in-memory index, lists and counts are filtered and sorted
// there; without it (or for a query the index cannot answer) SQL does the same work.
class Cards {
public:
    Cards(db::Connection& db, std::string publicUrl, const CardIndex* index = nullptr)
        : m_db(db)
        , m_publicUrl(std::move(publicUrl))
        , m_index(index) {}

    CardPage find(std::int64_t userId, const CardQuery& query);
    std::int64_t count(std::int64_t userId, const CardQuery& query);
    // The cards in the order of `ids`; unknown ids are left out.
    Json byIds(std::int64_t userId, const std::vector<std::int64_t>& ids);
    // The same cards keyed by id, for callers that attach them to rows of their own.
    std::unordered_map<std::int64_t, Json> byIdMap(std::int64_t userId,
                                                   const std::vector<std::int64_t>& ids);
    Json one(std::int64_t userId, std::int64_t cardId);
    Json stats(std::int64_t userId);
    Json recent(std::int64_t userId, int limit);

    std::optional<std::int64_t> cardOfPrinting(std::int64_t printingId);
    bool cardExists(std::int64_t cardId);

private:
    CardPage findWithSql(std::int64_t userId, const CardQuery& query);
    std::int64_t countWithSql(std::int64_t userId, const CardQuery& query);

    db::Connection& m_db;
    std::string m_publicUrl;
    const CardIndex* m_index;
};

} // namespace lumora::store

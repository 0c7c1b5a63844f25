#pragma once

#include "db/database.h"
#include "store/card_index.h"
#include "store/card_query.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// A card as one user sees it, read once and rendered either as a JSON value or straight into the
// text of an answer.
struct AllocationRecord {
    std::optional<std::int64_t> subCollectionId; // none: the unassigned copies
    std::optional<std::string> subCollectionName;
    std::int64_t quantity = 0;
};

struct PrintingRecord {
    std::int64_t id = 0;
    std::string scryfallId;
    std::string setCode;
    std::string setName;
    std::string rarity;
    std::optional<std::string> collectorNumber;
    std::optional<double> priceEur;
    std::optional<double> priceEurFoil;
    bool owned = false;
    std::int64_t quantity = 0;
    std::vector<AllocationRecord> allocations;
    // Of the owned copies: how many are foil or etched, and the conditions they are in (from
    // the best), for the lists that show them at a glance.
    std::int64_t foilQuantity = 0;
    std::vector<std::string> conditions;
};

struct CardRecord {
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> manaCost;
    double cmc = 0;
    std::string colors; // colour letters in WUBRG order
    std::string colorIdentity;
    std::string typeLine;
    std::optional<std::string> oracleText;
    std::optional<std::string> power;
    std::optional<std::string> toughness;
    bool owned = false;
    std::vector<PrintingRecord> printings; // newest first
};

struct CardPage {
    std::vector<CardRecord> cards;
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
    // The records of byIds.
    std::vector<CardRecord> records(std::int64_t userId, const std::vector<std::int64_t>& ids);
    Json one(std::int64_t userId, std::int64_t cardId);
    Json toJson(const CardRecord& card) const;
    // The same JSON as toJson, written as text.
    void appendJson(std::string& out, const CardRecord& card) const;
    Json stats(std::int64_t userId);
    Json recent(std::int64_t userId, int limit);

    std::optional<std::int64_t> cardOfPrinting(std::int64_t printingId);
    bool cardExists(std::int64_t cardId);

private:
    std::string imageUri(std::int64_t printingId) const;
    CardPage findWithSql(std::int64_t userId, const CardQuery& query);
    std::int64_t countWithSql(std::int64_t userId, const CardQuery& query);

    db::Connection& m_db;
    std::string m_publicUrl;
    const CardIndex* m_index;
};

} // namespace lumora::store

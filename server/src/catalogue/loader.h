#pragma once

#include "db/database.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumora::catalogue {

struct LoadReport {
    int cards = 0;
    int printings = 0;
    int otherLanguages = 0;
};

// Every *.json file of the given directories (or the given files themselves), in name order.
std::vector<std::filesystem::path> findFiles(const std::vector<std::filesystem::path>& places);

bool isEmpty(db::Connection& connection);

// Reads arrays of card-database card objects (the bulk-data format). English objects become
// catalogue cards grouped by oracle identity; every object, whatever its language, is also kept
// whole for the card-database search.
LoadReport load(db::Connection& connection, const std::vector<std::filesystem::path>& files);
LoadReport loadObjects(db::Connection& connection, const nlohmann::json& objects);

struct RefreshReport {
    int files = 0;
    int objects = 0;
    int cardsAdded = 0;
    int printingsAdded = 0;
    int printingsUpdated = 0;
    // Printings the files no longer name: kept (users own them), marked as no longer listed.
    int printingsUnlisted = 0;
    int otherLanguages = 0;
    // Printings whose prices differ from the catalogue's before: each has a row in the price log.
    int pricesChanged = 0;
};

// Brings the catalogue up to date from bulk-data files by card-database id: new cards and
// printings are added, known ones take the file's fields (a printing keeps its id, so users'
// copies, allocations, wishes and goals stay as they are), and nothing is deleted. The files are
// read one card object at a time. All of it is one transaction: a file that breaks anywhere (not
// JSON, cut short, an object without an id, a field of the wrong type, an id twice in it) changes
// nothing, and the error says which file and where.
RefreshReport refresh(db::Connection& connection, const std::vector<std::filesystem::path>& files);

// Which catalogue a database holds: its generation (0 before the first load, then one more with
// each load or refresh), when it was written (UTC, ISO 8601) and the day of its prices, and its
// size.
struct CatalogueState {
    std::int64_t generation = 0;
    std::optional<std::string> updatedAt;
    std::optional<std::string> pricesDate;
    std::int64_t printings = 0;
    std::int64_t cards = 0;
    std::int64_t sets = 0;
};
CatalogueState state(db::Connection& connection);
// The generation alone, cheap enough to ask every few seconds.
std::int64_t generation(db::Connection& connection);

// Calls `each` with every element of the JSON array in `file`, one at a time, without reading the
// whole file into memory; throws, naming the file and the place, when it is not such an array.
void forEachObject(const std::filesystem::path& file,
                   const std::function<void(nlohmann::json& object, std::size_t index)>& each);

// What the card-database search filters a card object by: its folded type line and its set.
std::string searchTypeKey(const nlohmann::json& object);
std::string searchSetCode(const nlohmann::json& object);
// Fills those for objects stored before the search had them (once, after an upgrade), and the
// digital flag of their printings.
void fillCardDatabaseSearch(db::Connection& connection);
// A card is digital when its name says so ("A-", the rebalanced online cards) or when no
// printing of it is on paper; it is listed under the name it rebalances.
void markDigitalCards(db::Connection& connection);

} // namespace lumora::catalogue

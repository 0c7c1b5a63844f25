#pragma once

#include "db/database.h"

#include <filesystem>
#include <nlohmann/json.hpp>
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

#pragma once

#include "db/database.h"
#include "store/card_query.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lumora::store {

class CardIndex;

using Json = nlohmann::ordered_json;

struct GoalValues {
    std::string name;
    std::optional<std::string> description = {};
    std::optional<std::int64_t> targetCount = {};
    Json filterCriteria; // an object, or null for none
};

class Goals {
public:
    // Progress is counted in the catalogue index when there is one.
    explicit Goals(db::Connection& db, const CardIndex* index = nullptr)
        : m_db(db)
        , m_index(index) {}

    Json list(std::int64_t userId);
    std::optional<Json> one(std::int64_t userId, std::int64_t id);
    std::optional<GoalValues> values(std::int64_t userId, std::int64_t id);
    std::int64_t create(std::int64_t userId, const GoalValues& values);
    void update(std::int64_t userId, std::int64_t id, const GoalValues& values);
    bool remove(std::int64_t userId, std::int64_t id);
    Json progress(std::int64_t userId, const GoalValues& values);

    // The catalogue filter a goal's criteria stand for.
    static CardQuery queryOf(const Json& criteria);

private:
    Json render(std::int64_t userId, db::Statement& row);
    db::Connection& m_db;
    const CardIndex* m_index;
};

} // namespace lumora::store

/*
 * Stores collection goals and works out how far the user has come with each. The filter is kept as
 * JSON text; queryOf() turns it into a catalogue query, and progress() counts the matching cards
 * twice, once overall and once among the owned ones. Progress is computed on each read and never
 * stored, so it follows changes to the collection.
 */
#include "store/goals.h"

#include "store/cards.h"

#include <algorithm>
#include <cmath>

namespace lumora::store {

namespace {
constexpr const char* kSelect = "SELECT id, name, description, target_count, filter_criteria "
                                "FROM goals WHERE user_id = ? ";

// Reads a row of kSelect by position. A NULL filter becomes JSON null, and text that is not valid
// JSON makes parse() throw.
GoalValues valuesOf(db::Statement& row) {
    GoalValues values;
    values.name = row.text(1);
    values.description = row.optText(2);
    values.targetCount = row.optI64(3);
    values.filterCriteria = row.isNull(4) ? Json() : Json::parse(row.text(4));
    return values;
}
} // namespace

// Keys that are absent, unknown or of the wrong type are passed over, leaving that part of the
// query at its default. Criteria that are not an object therefore give a query without conditions.
CardQuery Goals::queryOf(const Json& criteria) {
    CardQuery query;
    if (!criteria.is_object())
        return query;
    if (auto it = criteria.find("type_line_contains"); it != criteria.end() && it->is_string())
        query.typeContains = it->get<std::string>();
    // The elements have to be strings: get() throws on any other type.
    if (auto it = criteria.find("color_identity"); it != criteria.end() && it->is_array())
        for (const Json& colour : *it)
            query.colorIdentity.push_back(colour.get<std::string>());
    if (auto it = criteria.find("rarity"); it != criteria.end() && it->is_string())
        query.rarity = it->get<std::string>();
    if (auto it = criteria.find("format_legal"); it != criteria.end() && it->is_string())
        query.formatLegal = it->get<std::string>();
    return query;
}

// Takes values rather than an id, so goals that are not stored can be measured too.
Json Goals::progress(std::int64_t userId, const GoalValues& values) {
    CardQuery query = queryOf(values.filterCriteria);
    Cards cards(m_db, "", m_index);
    std::int64_t total = cards.count(userId, query);
    // Must come after the first count, since both use the same query and the total has to include
    // cards not owned.
    query.ownedOnly = true;
    std::int64_t owned = cards.count(userId, query);
    // A target caps the goal: "30 dragons" is complete at 30 even if 80 exist.
    if (values.targetCount && *values.targetCount > 0) {
        total = *values.targetCount;
        owned = std::min(owned, total);
    }
    // Rounds to two decimals: 7 of 30 gives 2333.33, rounded to 2333, then 23.33. With a target of
    // 30 and 45 owned, the cap gives 30 of 30 and 100. An empty total yields 0 instead of a
    // division by zero.
    const double percentage =
        total
            ? std::round(10000.0 * static_cast<double>(owned) / static_cast<double>(total)) / 100.0
            : 0.0;
    return {{"owned", owned}, {"total", total}, {"percentage", percentage}};
}

// Runs both counts for the row, so list() costs two counts per goal on top of its own query.
Json Goals::render(std::int64_t userId, db::Statement& row) {
    const GoalValues values = valuesOf(row);
    return {{"id", row.i64(0)},
            {"name", values.name},
            {"description", values.description ? Json(*values.description) : Json()},
            {"targetCount", values.targetCount ? Json(*values.targetCount) : Json()},
            {"filterCriteria", values.filterCriteria},
            {"progress", progress(userId, values)}};
}

Json Goals::list(std::int64_t userId) {
    auto stmt = m_db.prepare(std::string(kSelect) + "ORDER BY id");
    stmt.bind(userId);
    Json goals = Json::array();
    while (stmt.step())
        goals.push_back(render(userId, stmt));
    return goals;
}

std::optional<Json> Goals::one(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kSelect) + "AND id = ?");
    if (!stmt.bindAll(userId, id).step())
        return std::nullopt;
    return render(userId, stmt);
}

// Gives the stored values without counting anything, in the form that update() takes.
std::optional<GoalValues> Goals::values(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare(std::string(kSelect) + "AND id = ?");
    if (!stmt.bindAll(userId, id).step())
        return std::nullopt;
    return valuesOf(stmt);
}

// Null criteria are stored as SQL NULL, which valuesOf() reads back as null.
std::int64_t Goals::create(std::int64_t userId, const GoalValues& values) {
    auto insert = m_db.prepare("INSERT INTO goals (user_id, name, description, target_count, "
                               "filter_criteria) VALUES (?, ?, ?, ?, ?) RETURNING id");
    insert.bindAll(userId, values.name, values.description, values.targetCount,
                   values.filterCriteria.is_null() ? std::optional<std::string>()
                                                   : values.filterCriteria.dump());
    insert.step();
    return insert.i64(0);
}

// Overwrites all four columns, so an empty optional clears what was stored. To change one field,
// start from the result of values().
void Goals::update(std::int64_t userId, std::int64_t id, const GoalValues& values) {
    auto stmt = m_db.prepare("UPDATE goals SET name = ?, description = ?, target_count = ?, "
                             "filter_criteria = ? WHERE id = ? AND user_id = ?");
    stmt.bindAll(values.name, values.description, values.targetCount,
                 values.filterCriteria.is_null() ? std::optional<std::string>()
                                                 : values.filterCriteria.dump(),
                 id, userId);
    stmt.run();
}

bool Goals::remove(std::int64_t userId, std::int64_t id) {
    auto stmt = m_db.prepare("DELETE FROM goals WHERE id = ? AND user_id = ?");
    stmt.bindAll(id, userId).run();
    return m_db.changes() > 0;
}

} // namespace lumora::store

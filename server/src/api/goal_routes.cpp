/*
 * Serves a user's card goals over HTTP: listing, creating, partly changing, deleting and measuring
 * progress. Create and update share one path: the body is read through http::Fields, which gathers
 * problems by field, readCriteria rebuilds the filter from known keys, and fields.check() must
 * come before the store is written to. Each write runs in a transaction that is committed before
 * the reply is built. The store calls take the user's id along with the goal's or its values.
 */
#include "api/card_query_params.h"
#include "api/routes.h"
#include "http/validation.h"
#include "store/goals.h"

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

// Only the four known criteria, each of its own type; anything else is refused rather than
// stored and silently ignored.
Json readCriteria(http::Fields& fields) {
    // An absent member and an explicit null both give a null filter, with no error noted.
    if (!fields.has("filter_criteria") || fields.raw("filter_criteria").is_null())
        return nullptr;
    const Json& raw = fields.raw("filter_criteria");
    if (!raw.is_object()) {
        fields.fail("filter_criteria", "Les critères doivent être un objet.");
        return nullptr;
    }
    Json criteria = Json::object();
    for (const auto& [key, value] : raw.items()) {
        if (key == "type_line_contains" && value.is_string()) {
            // An empty text filters nothing, so the key is accepted but left out of the result.
            if (!value.get<std::string>().empty())
                criteria[key] = value;
        } else if (key == "color_identity" && value.is_array() &&
                   std::all_of(value.begin(), value.end(), [](const Json& c) {
                       return c.is_string() && isColourCode(c.get<std::string>());
                   })) {
            // std::all_of holds for an empty array, so [] passes the test above and is dropped
            // here instead of being refused.
            if (!value.empty())
                criteria[key] = value;
        } else if (key == "rarity" && value.is_string() && isRarity(value.get<std::string>())) {
            criteria[key] = value;
        } else if (key == "format_legal" && value.is_string() &&
                   !value.get<std::string>().empty()) {
            // An empty string fails this branch's condition and ends in the error below, unlike an
            // empty type_line_contains.
            criteria[key] = value;
        } else {
            // Reached by unknown keys and also by known ones with a wrong value, such as a number
            // for rarity. The loop goes on, so later keys are still examined.
            fields.fail("filter_criteria", "Critère invalide : " + key + ".");
        }
    }
    // Nothing kept becomes null, not {}: {"type_line_contains": "", "color_identity": []} is
    // stored just as if no filter had been sent.
    return criteria.empty() ? Json() : criteria;
}

Reply createGoal(Context& context) {
    const Json body = context.body();
    http::Fields fields(body);
    store::GoalValues values;
    values.name = fields.requiredText("name", "nom", 255);
    values.description = fields.optionalText("description", 2000);
    values.targetCount = fields.optionalInt("target_count");
    // No count at all is allowed; 0 and negative numbers are not.
    if (values.targetCount && *values.targetCount < 1)
        fields.fail("target_count", "L'objectif doit être d'au moins une carte.");
    values.filterCriteria = readCriteria(fields);
    fields.check();
    // Stored, read back and committed before anything is answered: a commit that fails answers
    // its error, never the goal.
    db::Transaction tx(context.db);
    store::Goals goals(context.db, context.cardIndex);
    const std::int64_t id = goals.create(context.userId, values);
    Json goal = http::present(goals.one(context.userId, id));
    tx.commit();
    return Reply::json({{"data", std::move(goal)}}, 201);
}

// Members left out keep their value; a member sent as null clears it.
Reply updateGoal(Context& context) {
    const std::int64_t id = context.pathId(1);
    // One write from the check to the answer: a deletion either comes before (404) or after.
    db::Transaction tx(context.db);
    store::Goals goals(context.db, context.cardIndex);
    // The update writes a whole set of values, so it starts from the stored ones and overwrites
    // just the members the body holds.
    auto values = goals.values(context.userId, id);
    if (!values)
        throw http::notFound();
    const Json body = context.body();
    http::Fields fields(body);
    if (fields.has("name"))
        values->name = fields.requiredText("name", "nom", 255);
    if (fields.has("description"))
        values->description = fields.optionalText("description", 2000);
    if (fields.has("target_count")) {
        values->targetCount = fields.optionalInt("target_count");
        if (values->targetCount && *values->targetCount < 1)
            fields.fail("target_count", "L'objectif doit être d'au moins une carte.");
    }
    if (fields.has("filter_criteria"))
        values->filterCriteria = readCriteria(fields);
    // Must stay ahead of update: values may already hold refused input at this point.
    fields.check();
    goals.update(context.userId, id, *values);
    Json goal = http::present(goals.one(context.userId, id));
    tx.commit();
    return Reply::json({{"data", std::move(goal)}});
}

} // namespace

void addGoalRoutes(http::Router& router) {
    router.get(kBase + "/goals", [](Context& context) {
        return Reply::json(
            {{"data", store::Goals(context.db, context.cardIndex).list(context.userId)}});
    });
    router.post(kBase + "/goals", createGoal);
    router.patch(kBase + "/goals/{id}", updateGoal);
    router.del(kBase + "/goals/{id}", [](Context& context) {
        db::Transaction tx(context.db);
        // When nothing was removed, the 404 leaves before the commit.
        if (!store::Goals(context.db).remove(context.userId, context.pathId(1)))
            throw http::notFound();
        tx.commit();
        return Reply::noContent();
    });
    router.get(kBase + "/goals/{id}/progress", [](Context& context) {
        store::Goals goals(context.db, context.cardIndex);
        const auto values = goals.values(context.userId, context.pathId(1));
        if (!values)
            throw http::notFound();
        // Progress is worked out from the goal's stored values, filter included, not from its id.
        return Reply::json(goals.progress(context.userId, *values));
    });
}

} // namespace lumora::api

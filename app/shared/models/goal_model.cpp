/*
 * Converts one collection goal from and to JSON and keeps the rule that its filter criteria are an
 * object or absent. The constructor applies that rule, so it holds for goals decoded by fromJson
 * and for those built by hand alike. The criteria stay as JSON inside the record and are turned
 * into Qt values when asked for.
 */
#include "shared/models/goal_model.h"

namespace lumora {

using namespace json;

namespace {

// A malformed criteria value must not cost the user the whole goal list, so anything but an
// object is dropped rather than refused.
std::optional<Json> criteriaFrom(std::optional<Json> criteria) {
    // An empty {} is an object and stays, while [] or "red" becomes no value.
    if (criteria && !criteria->is_object())
        return std::nullopt;
    return criteria;
}

} // namespace

GoalModel::GoalModel(Fields fields)
    : m(std::move(fields)) {
    m.filterCriteria = criteriaFrom(std::move(m.filterCriteria));
}

GoalModel GoalModel::fromJson(const Json& json) {
    requireObject(json);
    // Fetched without a type check, since the optional readers would throw on a wrong type; the
    // constructor sorts out what is kept.
    const Json* criteria = member(json, "filterCriteria");
    return GoalModel({
        .id = requiredInt(json, "id"),
        .name = requiredText(json, "name"),
        .description = optionalText(json, "description"),
        .targetCount = optionalInt(json, "targetCount"),
        .filterCriteria = criteria ? std::optional<Json>(*criteria) : std::nullopt,
        .progress = optionalRecord<GoalProgress>(json, "progress"),
    });
}

Json GoalModel::toJson() const {
    return Json{
        {"id", m.id},
        {"name", fromText(m.name)},
        {"description", fromOptional(m.description)},
        {"targetCount", fromOptional(m.targetCount)},
        {"filterCriteria", m.filterCriteria.value_or(nullptr)},
        {"progress", m.progress ? m.progress->toJson() : Json(nullptr)},
    };
}

QVariantMap GoalModel::filterCriteriaMap() const {
    // No criteria and an empty {} both give an empty map here; qmlFilterCriteria tells them apart.
    return m.filterCriteria ? json::toVariant(*m.filterCriteria).toMap() : QVariantMap{};
}

QVariant GoalModel::qmlFilterCriteria() const {
    return m.filterCriteria ? json::toVariant(*m.filterCriteria) : QVariant::fromValue(nullptr);
}

size_t qHash(const GoalModel& goal, size_t seed) noexcept {
    return hashFields("GoalModel", goal.fields(), seed);
}

} // namespace lumora

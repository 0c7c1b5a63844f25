/*
 * Converts a goal's filter between the stored JSON object and the form's fields. Reading fills
 * defaults for what is absent or of the wrong type, and writing leaves those defaults out again,
 * so an untouched filter gains no keys on its way through the form.
 */
#include "features/goals/data/goal_criteria.h"

namespace lumora {

namespace {

using Json = json::Json;

// A JSON null is not a string, so it counts as absent.
std::optional<QString> textMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// A colour stored as a number or a boolean still reads as text, as the form shows it.
QString asText(const Json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

} // namespace

GoalCriteria GoalCriteria::fromJson(const std::optional<Json>& criteria) {
    GoalCriteria result;
    if (!criteria || !criteria->is_object())
        return result;
    result.typeContains = textMember(*criteria, "type_line_contains").value_or(QString());
    const auto colors = criteria->find("color_identity");
    if (colors != criteria->end() && colors->is_array()) {
        for (const Json& color : *colors) {
            const QString code = asText(color);
            // Keeps the first occurrence and so the stored order: ["U", 1, "U"] becomes U, 1. The
            // form's colour toggle relies on there being no repeats, since it removes a single
            // match.
            if (!result.colors.contains(code))
                result.colors.append(code);
        }
    }
    result.rarity = textMember(*criteria, "rarity");
    result.format = textMember(*criteria, "format_legal");
    return result;
}

// With a type of " Elf " and the colour G, the result is {"type_line_contains": "Elf",
// "color_identity": ["G"]}. A type made of spaces counts as unset.
std::optional<Json> GoalCriteria::toJson() const {
    Json object = Json::object();
    const QString type = typeContains.trimmed();
    if (!type.isEmpty())
        object["type_line_contains"] = type.toStdString();
    if (!colors.isEmpty()) {
        Json codes = Json::array();
        for (const QString& color : colors)
            codes.push_back(color.toStdString());
        object["color_identity"] = std::move(codes);
    }
    if (rarity)
        object["rarity"] = rarity->toStdString();
    if (format)
        object["format_legal"] = format->toStdString();
    if (object.empty())
        return std::nullopt;
    return object;
}

} // namespace lumora

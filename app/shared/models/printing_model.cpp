/*
 * Converts a printing between JSON and PrintingModel and hashes it from its fields.
 */
#include "shared/models/printing_model.h"

namespace lumora {

using namespace json;

PrintingModel PrintingModel::fromJson(const Json& json) {
    requireObject(json);
    // The initialisers follow the declaration order of Fields. Absent or null allocations and
    // conditions become empty lists and an absent foilQuantity becomes 0, but quantity stays
    // absent so that "not reported" survives. A member that is present with the wrong type still
    // throws, even where a fallback exists.
    return PrintingModel({
        .id = requiredInt(json, "id"),
        .scryfallId = requiredText(json, "scryfallId"),
        .setCode = requiredText(json, "setCode"),
        .setName = requiredText(json, "setName"),
        .rarity = requiredText(json, "rarity"),
        .collectorNumber = optionalText(json, "collectorNumber"),
        .imageUri = optionalText(json, "imageUri"),
        .priceEur = optionalReal(json, "priceEur"),
        .priceEurFoil = optionalReal(json, "priceEurFoil"),
        .owned = optionalBool(json, "owned"),
        .quantity = optionalInt(json, "quantity"),
        .allocations = optionalRecordList<AllocationModel>(json, "allocations")
                           .value_or(QList<AllocationModel>{}),
        .foilQuantity = optionalInt(json, "foilQuantity").value_or(0),
        .conditions = optional(json, "conditions", toTextList).value_or(QStringList{}),
    });
}

Json PrintingModel::toJson() const {
    // Defaults filled in on reading are written out as real values: a printing read without
    // conditions or foilQuantity is written with [] and 0, while an absent quantity is written as
    // null.
    return Json{
        {"id", m.id},
        {"scryfallId", fromText(m.scryfallId)},
        {"setCode", fromText(m.setCode)},
        {"setName", fromText(m.setName)},
        {"rarity", fromText(m.rarity)},
        {"collectorNumber", fromOptional(m.collectorNumber)},
        {"imageUri", fromOptional(m.imageUri)},
        {"priceEur", fromOptional(m.priceEur)},
        {"priceEurFoil", fromOptional(m.priceEurFoil)},
        {"owned", m.owned},
        {"quantity", fromOptional(m.quantity)},
        {"allocations", fromRecordList(m.allocations)},
        {"foilQuantity", m.foilQuantity},
        {"conditions", fromTextList(m.conditions)},
    };
}

size_t qHash(const PrintingModel& printing, size_t seed) noexcept {
    return hashFields("PrintingModel", printing.fields(), seed);
}

} // namespace lumora

/*
 * Converts a deck between JSON and DeckModel, nested commander and entries included, and hashes it
 * from its fields.
 */
#include "shared/models/deck_model.h"

namespace lumora {

using namespace json;

DeckModel DeckModel::fromJson(const Json& json) {
    requireObject(json);
    // The initialisers must follow the order in which Fields declares its members. An absent
    // isPublic becomes false, whereas valid is read through optional() with toBool because
    // optionalBool would turn "no verdict" into "not valid".
    return DeckModel({
        .id = requiredInt(json, "id"),
        .name = requiredText(json, "name"),
        .format = requiredText(json, "format"),
        .description = optionalText(json, "description"),
        .isPublic = optionalBool(json, "isPublic"),
        .commander = optionalRecord<CardModel>(json, "commander"),
        .cards = optionalRecordList<DeckCardModel>(json, "cards"),
        .cardCount = optionalInt(json, "cardCount"),
        .colorIdentity = optionalText(json, "colorIdentity"),
        .valid = optional(json, "valid", toBool),
        .missingCopies = optionalInt(json, "missingCopies"),
        .valueEur = optionalReal(json, "valueEur"),
        .publicUrl = optionalText(json, "publicUrl"),
    });
}

Json DeckModel::toJson() const {
    // Absent optionals are written as null, which fromJson reads back as absent. A cards list that
    // is present but empty is written as [], so the two cases stay distinct over a round trip.
    return Json{
        {"id", m.id},
        {"name", fromText(m.name)},
        {"format", fromText(m.format)},
        {"description", fromOptional(m.description)},
        {"isPublic", m.isPublic},
        {"commander", m.commander ? m.commander->toJson() : Json(nullptr)},
        {"cards", m.cards ? fromRecordList(*m.cards) : Json(nullptr)},
        {"cardCount", fromOptional(m.cardCount)},
        {"colorIdentity", fromOptional(m.colorIdentity)},
        {"valid", fromOptional(m.valid)},
        {"missingCopies", fromOptional(m.missingCopies)},
        {"valueEur", fromOptional(m.valueEur)},
        {"publicUrl", fromOptional(m.publicUrl)},
    };
}

size_t qHash(const DeckModel& deck, size_t seed) noexcept {
    return hashFields("DeckModel", deck.fields(), seed);
}

} // namespace lumora

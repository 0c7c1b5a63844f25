/*
 * Converts one deck entry, with the whole card inside it, from and to JSON and hashes it from its
 * Fields.
 */
#include "shared/models/deck_card_model.h"

namespace lumora {

using namespace json;

DeckCardModel DeckCardModel::fromJson(const Json& json) {
    requireObject(json);
    // No key is optional here: a missing or null one throws. An error inside the card gets "card"
    // put in front of its path, so a card without a name is reported under both keys.
    return DeckCardModel({
        .id = requiredInt(json, "id"),
        .card = requiredRecord<CardModel>(json, "card"),
        .quantity = requiredInt(json, "quantity"),
        .isSideboard = requiredBool(json, "isSideboard"),
        .isCommander = requiredBool(json, "isCommander"),
    });
}

Json DeckCardModel::toJson() const {
    return Json{
        {"id", m.id},
        {"card", m.card.toJson()},
        {"quantity", m.quantity},
        {"isSideboard", m.isSideboard},
        {"isCommander", m.isCommander},
    };
}

size_t qHash(const DeckCardModel& entry, size_t seed) noexcept {
    return hashFields("DeckCardModel", entry.fields(), seed);
}

} // namespace lumora

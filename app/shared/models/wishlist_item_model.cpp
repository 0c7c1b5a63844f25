/*
 * Turns a wishlist entry into JSON and back, and hashes it. fromJson() and toJson() use the same
 * nine keys, so a field added to one has to be added to the other, which the compiler does not
 * check. The hash follows the list in Fields::tie(), as equality does.
 */
#include "shared/models/wishlist_item_model.h"

namespace lumora {

using namespace json;

WishlistItemModel WishlistItemModel::fromJson(const Json& json) {
    // Comes first, since the reads below look members up by key.
    requireObject(json);
    return WishlistItemModel({
        .id = requiredInt(json, "id"),
        .card = requiredRecord<CardModel>(json, "card"),
        .maxPriceEur = optionalReal(json, "maxPriceEur"),
        .cheapestPriceEur = optionalReal(json, "cheapestPriceEur"),
        .priceAlertTriggered = optionalBool(json, "priceAlertTriggered"),
        .priority = optionalInt(json, "priority"),
        .notes = optionalText(json, "notes"),
        .foil = optionalBool(json, "foil"),
        .quantity = optionalInt(json, "quantity").value_or(1),
    });
}

Json WishlistItemModel::toJson() const {
    return Json{
        {"id", m.id},
        {"card", m.card.toJson()},
        {"maxPriceEur", fromOptional(m.maxPriceEur)},
        {"cheapestPriceEur", fromOptional(m.cheapestPriceEur)},
        {"priceAlertTriggered", m.priceAlertTriggered},
        {"priority", fromOptional(m.priority)},
        {"notes", fromOptional(m.notes)},
        {"foil", m.foil},
        {"quantity", m.quantity},
    };
}

size_t qHash(const WishlistItemModel& item, size_t seed) noexcept {
    return hashFields("WishlistItemModel", item.fields(), seed);
}

} // namespace lumora

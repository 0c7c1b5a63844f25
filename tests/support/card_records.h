/*
 * Builds card and printing models, and the matching JSON, from the few values a test cares about,
 * with fixed filler for the rest.
 */
#pragma once

#include "shared/models/card_model.h"

#include <nlohmann/json.hpp>

namespace lumora::test {

// Small card records for tests: what matters is ids, ownership and pictures.
inline PrintingModel printing(qint64 id, bool owned, std::optional<QString> image = std::nullopt) {
    return PrintingModel({.id = id,
                          .scryfallId = "s",
                          .setCode = "SET",
                          .setName = "Set",
                          .rarity = "rare",
                          .imageUri = std::move(image),
                          .owned = owned});
}

// The card's `owned` is not derived from its printings: card(1, {printing(2, true)}) is still a
// card with owned = false, so set both where a test needs them to agree.
inline CardModel card(qint64 id, QList<PrintingModel> printings, bool owned = false) {
    return CardModel({.id = id,
                      .name = "Card",
                      .cmc = 1,
                      .colors = {},
                      .colorIdentity = {},
                      .typeLine = "Instant",
                      .owned = owned,
                      .printings = std::move(printings)});
}

// The same as the backend sends it, without printings.
inline nlohmann::ordered_json cardJson(qint64 id, const char* name = "Card") {
    // The empty lists are spelled array() because a bare {} would become null in nlohmann::json.
    return nlohmann::ordered_json{{"id", id},
                                  {"name", name},
                                  {"cmc", 1.0},
                                  {"colors", nlohmann::ordered_json::array()},
                                  {"colorIdentity", nlohmann::ordered_json::array()},
                                  {"typeLine", "Instant"},
                                  {"owned", false}};
}

} // namespace lumora::test

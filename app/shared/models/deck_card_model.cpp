/*
 * Reads a deck entry from JSON and writes it back, settling its board on the way in, and hashes
 * entries for use as keys.
 */
#include "shared/models/deck_card_model.h"

namespace lumora {

using namespace json;

DeckCardModel DeckCardModel::fromJson(const Json& json) {
    requireObject(json);
    const bool sideboard = requiredBool(json, "isSideboard");
    const bool commander = requiredBool(json, "isCommander");
    QString board = optionalText(json, "board").value_or(QString());
    // Absent, null and empty boards all land here. The commander flag is tested first, so an entry
    // with both flags set goes to "commander"; a board that was sent is kept whatever the flags
    // say.
    if (board.isEmpty())
        board = commander   ? QStringLiteral("commander")
                : sideboard ? QStringLiteral("sideboard")
                            : QStringLiteral("main");
    return DeckCardModel({
        .id = requiredInt(json, "id"),
        .card = requiredRecord<CardModel>(json, "card"),
        .quantity = requiredInt(json, "quantity"),
        .isSideboard = sideboard,
        .isCommander = commander,
        .board = board,
        .printingId = optionalInt(json, "printingId"),
    });
}

// The board is written even when it was worked out from the flags.
Json DeckCardModel::toJson() const {
    return Json{
        {"id", m.id},
        {"card", m.card.toJson()},
        {"quantity", m.quantity},
        {"isSideboard", m.isSideboard},
        {"isCommander", m.isCommander},
        {"board", fromText(m.board)},
        {"printingId", fromOptional(m.printingId)},
    };
}

size_t qHash(const DeckCardModel& entry, size_t seed) noexcept {
    return hashFields("DeckCardModel", entry.fields(), seed);
}

} // namespace lumora

#include "shared/models/card_model.h"

#include "core/startup/image_cache.h"

namespace lumora {

using namespace json;

CardModel CardModel::fromJson(const Json& json) {
    requireObject(json);
    // The initialisers run in the order written, so when several keys are bad the first one in
    // this order is reported. A missing or null `owned` becomes false and missing printings become
    // an empty list, but a value of the wrong type still throws, and one bad printing fails the
    // whole card.
    return CardModel({
        .id = requiredInt(json, "id"),
        .name = requiredText(json, "name"),
        .manaCost = optionalText(json, "manaCost"),
        .cmc = requiredReal(json, "cmc"),
        .colors = requiredTextList(json, "colors"),
        .colorIdentity = requiredTextList(json, "colorIdentity"),
        .typeLine = requiredText(json, "typeLine"),
        .oracleText = optionalText(json, "oracleText"),
        .power = optionalText(json, "power"),
        .toughness = optionalText(json, "toughness"),
        .owned = optionalBool(json, "owned"),
        .printings =
            optionalRecordList<PrintingModel>(json, "printings").value_or(QList<PrintingModel>{}),
    });
}

Json CardModel::toJson() const {
    // A card received without `owned` or `printings` is written with false and [], so the output
    // can hold more than the input did.
    return Json{
        {"id", m.id},
        {"name", fromText(m.name)},
        {"manaCost", fromOptional(m.manaCost)},
        {"cmc", m.cmc},
        {"colors", fromTextList(m.colors)},
        {"colorIdentity", fromTextList(m.colorIdentity)},
        {"typeLine", fromText(m.typeLine)},
        {"oracleText", fromOptional(m.oracleText)},
        {"power", fromOptional(m.power)},
        {"toughness", fromOptional(m.toughness)},
        {"owned", m.owned},
        {"printings", fromRecordList(m.printings)},
    };
}

size_t qHash(const CardModel& card, size_t seed) noexcept {
    return hashFields("CardModel", card.fields(), seed);
}

QString CardModel::pictureSource() const {
    if (m.printings.isEmpty() || !m.printings.constFirst().imageUri())
        return {};
    return CardImageProvider::sourceFor(*m.printings.constFirst().imageUri());
}

} // namespace lumora

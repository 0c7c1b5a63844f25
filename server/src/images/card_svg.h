#pragma once

#include <optional>
#include <string>

namespace lumora::images {

struct CardFace {
    std::string name;
    std::optional<std::string> manaCost;
    std::string typeLine;
    std::string colors; // colour letters, "" for colourless
    std::string setCode;
    std::string rarity;
    std::optional<std::string> collectorNumber;
    std::optional<std::string> power;
    std::optional<std::string> toughness;
};

// A card-shaped drawing: frame colour from the colours, name and mana cost on top, type line,
// set and rarity at the bottom.
std::string drawCard(const CardFace& face);

} // namespace lumora::images

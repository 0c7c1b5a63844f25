/*
 * Generates a made-up card catalogue as one JSON array, written to a file in a single dump. The
 * outer loop draws what the printings of a card share, the inner loop what differs between them.
 * Both draw from one generator with a fixed seed, so adding, removing or moving a draw changes the
 * values that follow it.
 */
#include "synthetic_catalogue.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

namespace bench {

namespace {
// The length and order of these lists feed the draws, so editing them changes the generated names.
const std::vector<std::string> kFirst = {"Ancient", "Blazing", "Crimson", "Dread", "Eternal",
                                         "Frozen",  "Gilded",  "Hollow",  "Iron",  "Jade",
                                         "Keen",    "Lunar",   "Mystic",  "Noble", "Obsidian"};
const std::vector<std::string> kSecond = {"Dragon", "Golem",  "Knight", "Wizard", "Serpent",
                                          "Angel",  "Zombie", "Elf",    "Goblin", "Sphinx",
                                          "Hydra",  "Titan",  "Spirit", "Beast",  "Rogue"};
const std::vector<std::string> kThird = {"of Dawn",  "of Ash",   "of Tides", "of Storms",
                                         "of Bones", "of Roots", "of Glass", "of Embers"};
const std::vector<std::string> kRarities = {"common", "uncommon", "rare", "mythic"};
const std::string kColours = "WUBRG";
} // namespace

std::vector<SyntheticPrinting> writeSyntheticCatalogue(const std::filesystem::path& file, int cards,
                                                       int printings, double priceFactor) {
    std::mt19937 random(42);
    nlohmann::json all = nlohmann::json::array();
    std::vector<SyntheticPrinting> made;
    for (int c = 0; c < cards; ++c) {
        // The card's index at the end keeps names distinct when the same three words are drawn
        // twice.
        const std::string name = kFirst[random() % kFirst.size()] + " " +
                                 kSecond[random() % kSecond.size()] + " " +
                                 kThird[random() % kThird.size()] + " " + std::to_string(c);
        nlohmann::json colours = nlohmann::json::array();
        for (char colour : kColours)
            if (random() % 4 == 0)
                colours.push_back(std::string(1, colour));
        // The first cards take the remainder: 10 printings over 3 cards give 4, 3 and 3. With
        // fewer printings than cards, the last cards get none.
        const int copies = printings / cards + (c < printings % cards ? 1 : 0);
        for (int p = 0; p < copies; ++p) {
            const std::string set = std::string("s").append(std::to_string((c + p) % 60));
            // Card 12, printing 3 gives 123. Numbers stay distinct while a card has at most ten
            // printings.
            const std::string number = std::to_string(c * 10 + p);
            made.push_back({name, set, number});
            // The price is drawn in cents below 5000, then scaled and rounded: 1234 with a factor
            // of 1.1 gives 1357, or 13.57. The factor does not affect the number of draws, so it
            // leaves the other fields alone.
            all.push_back({
                {"object", "card"},
                {"id", "bench-" + std::to_string(c) + "-" + std::to_string(p)},
                {"oracle_id", "oracle-" + std::to_string(c)},
                {"name", name},
                {"lang", "en"},
                {"released_at", "20" + std::to_string(10 + p) + "-01-01"},
                {"mana_cost", "{2}"},
                {"cmc", static_cast<double>(random() % 8)},
                {"type_line", "Creature — " + kSecond[c % kSecond.size()]},
                {"oracle_text", "Flying"},
                {"colors", colours},
                {"color_identity", colours},
                {"legalities",
                 {{"modern", c % 3 ? "legal" : "not_legal"},
                  {"standard", c % 5 ? "not_legal" : "legal"},
                  {"commander", "legal"}}},
                {"set", set},
                {"set_name", "Bench set " + set},
                {"collector_number", number},
                {"rarity", kRarities[random() % kRarities.size()]},
                {"prices",
                 {{"eur", std::to_string(std::round((random() % 5000) * priceFactor) / 100.0)},
                  {"eur_foil", nullptr}}},
            });
        }
    }
    // The temporary stream closes at the end of this statement, before the caller gets the list.
    std::ofstream(file) << all.dump();
    return made;
}

} // namespace bench

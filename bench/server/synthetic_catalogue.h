#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct SyntheticPrinting {
    std::string name;
    std::string set;
    std::string number;
};

// Writes a catalogue of `cards` cards and `printings` printings in the card-database bulk
// format, and returns every printing so that imports can name them. The same counts give the
// same catalogue; `priceFactor` scales every price of it (a later day's file).
std::vector<SyntheticPrinting> writeSyntheticCatalogue(const std::filesystem::path& file, int cards,
                                                       int printings, double priceFactor = 1.0);

} // namespace bench

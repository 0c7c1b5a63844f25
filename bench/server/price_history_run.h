#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A year of price history on 110,000 printings: the size of the price log after 365 synthetic
// days, and the server's CPU for a printing's prices and for the value history of a collection
// of 10,000 printings over those days.
void measurePriceHistory(const std::filesystem::path& dir, const std::string& program);

} // namespace bench

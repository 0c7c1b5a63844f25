#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumora::days {

// Days are counted from 1970-01-01 (day 0), in UTC: the form the price and copy logs keep.
std::int64_t today();
// "YYYY-MM-DD".
std::string iso(std::int64_t day);
// A calendar date written "YYYY-MM-DD" (years 1970 to 9999), or nothing.
std::optional<std::int64_t> parseIso(std::string_view text);
std::int64_t fromCivil(int year, unsigned month, unsigned day);

} // namespace lumora::days

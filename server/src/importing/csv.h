#pragma once

#include <string>
#include <vector>

namespace lumora::importing {

using CsvRow = std::vector<std::string>;

// RFC 4180 reading: quoted fields may hold separators, doubled quotes and line breaks.
std::vector<CsvRow> readCsv(const std::string& text);

// Quotes a field only when it needs it.
std::string csvField(const std::string& value);

} // namespace lumora::importing

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::importing {

using CsvRow = std::vector<std::string>;

struct CsvRecord {
    CsvRow cells;
    std::size_t line = 0;   // where it begins, from 1
    std::size_t length = 0; // of its text, separators and quotes included
};

struct CsvTable {
    std::vector<CsvRecord> records;
    // A quoted field that never closes takes the rest of the text: the line it opens on. The
    // records before it are whole.
    std::optional<std::size_t> unclosedQuoteLine;
};

// RFC 4180 reading with the given separator: quoted fields may hold separators, doubled quotes
// and line breaks; CRLF or LF; empty lines are no records.
CsvTable readCsv(std::string_view text, char separator = ',');

// Quotes a field only when it needs it.
std::string csvField(const std::string& value);

} // namespace lumora::importing

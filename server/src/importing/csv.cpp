#include "importing/csv.h"

namespace lumora::importing {

CsvTable readCsv(std::string_view text, char separator) {
    CsvTable table;
    CsvRecord record;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    std::size_t line = 1;
    std::size_t recordStart = 0;
    std::size_t quoteLine = 0;
    record.line = 1;
    const auto endField = [&] {
        record.cells.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    const auto endRecord = [&](std::size_t end) {
        endField();
        record.length = end - recordStart;
        if (!(record.cells.size() == 1 && record.cells.front().empty()))
            table.records.push_back(std::move(record));
        record = CsvRecord{};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            ++line;
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == '\n' || c == '\r') {
            std::size_t end = i;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                ++line;
            } else if (c == '\r') {
                ++line;
            }
            endRecord(end);
            recordStart = i + 1;
            record.line = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        table.unclosedQuoteLine = quoteLine;
        return table;
    }
    if (fieldStarted || !record.cells.empty() || !field.empty())
        endRecord(text.size());
    return table;
}

// The value a"b comes out as "a""b", which readCsv() turns back into the original.
std::string csvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace lumora::importing

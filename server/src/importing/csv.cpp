/*
 * Reads CSV in a single pass over the characters, with one flag for being inside quotes and one
 * for whether the current field has begun. csvField() does the reverse for a single value.
 */
#include "importing/csv.h"

namespace lumora::importing {

std::vector<CsvRow> readCsv(const std::string& text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    // A row of one empty field is a blank line and is dropped; a line holding just "," has two
    // fields and is kept.
    auto endRow = [&] {
        endField();
        if (!(row.size() == 1 && row.front().empty()))
            rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
            // A quote opens quoting only at the start of a field; later on, as in 5"x, it is an
            // ordinary character.
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // CRLF counts as one break, and a lone CR ends the row as well.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // The last row may lack a line break; "a," at the end still gives two fields.
    if (fieldStarted || !row.empty() || !field.empty())
        endRow();
    return rows;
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

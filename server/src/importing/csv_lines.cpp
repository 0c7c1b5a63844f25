/*
 * Decides whether the input is a CSV export or a plain list, and hands plain lists to
 * parseTextList(). For CSV, the header is turned into column positions, then each later row
 * becomes either a CardLine or a SkippedLine with a French reason. A bad row therefore does not
 * stop the import.
 */
#include "importing/card_lines.h"
#include "importing/csv.h"
#include "util/text.h"

#include <algorithm>
#include <map>

namespace lumora::importing {

namespace {

// Column names of the common exports, matched case-insensitively, best first.
const std::vector<std::string> kName = {"name", "card name", "card"};
const std::vector<std::string> kQuantity = {"count", "quantity", "qty", "amount"};
const std::vector<std::string> kSetCode = {"set code", "edition code", "setcode", "set", "edition"};
const std::vector<std::string> kNumber = {"collector number", "card number", "collector_number",
                                          "number", "cn"};
const std::vector<std::string> kFoil = {"foil", "finish", "printing"};
const std::vector<std::string> kCardDbId = {"scryfall id", "scryfall_id", "scryfallid"};

struct Columns {
    std::map<std::string, std::size_t> byName;

    // The order of the names decides, not that of the columns: with both "card" and "name" in the
    // header, "name" wins.
    std::optional<std::size_t> find(const std::vector<std::string>& names) const {
        for (const std::string& name : names)
            if (auto it = byName.find(name); it != byName.end())
                return it->second;
        return std::nullopt;
    }
};

Columns columnsOf(const CsvRow& header) {
    Columns columns;
    // emplace keeps the first entry, so of two columns with the same name the left one is used.
    for (std::size_t i = 0; i < header.size(); ++i)
        columns.byName.emplace(text::lower(text::trim(header[i])), i);
    return columns;
}

// A column the export lacks and a row too short to reach it both read as empty text, so callers
// need no bounds checks.
std::string cell(const CsvRow& row, std::optional<std::size_t> column) {
    return column && *column < row.size() ? text::trim(row[*column]) : std::string();
}

// Some exports put the set's full name where others put its code ("Tempest" vs "TMP").
bool looksLikeSetCode(const std::string& value) {
    return value.size() >= 2 && value.size() <= 6 &&
           std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isalnum(c); });
}

bool isFoil(const std::string& value) {
    const std::string v = text::lower(value);
    return v == "foil" || v == "true" || v == "yes" || v == "1" || v == "etched" ||
           v == "foil etched";
}

// Rebuilds the row from its parsed fields, quoting where needed, so spacing is kept but unneeded
// quotes are not.
std::string rawLine(const CsvRow& row) {
    std::string raw;
    for (std::size_t i = 0; i < row.size(); ++i)
        raw += (i ? "," : "") + csvField(row[i]);
    return raw;
}

// Spreadsheet files may start with a separator hint such as "sep=,", sometimes in quotes, which
// are removed before comparing.
bool isSepLine(const std::string& line) {
    std::string l = text::trim(line);
    l.erase(std::remove(l.begin(), l.end(), '"'), l.end());
    return text::lower(l).rfind("sep=", 0) == 0;
}

} // namespace

ParsedList parseList(const std::string& input) {
    std::string body = input;
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) // a byte-order mark from spreadsheet exports
        body.erase(0, 3);
    const auto firstBreak = body.find('\n');
    if (isSepLine(body.substr(0, firstBreak)))
        body = firstBreak == std::string::npos ? std::string() : body.substr(firstBreak + 1);

    const std::string firstLine = body.substr(0, body.find('\n'));
    // Only the first line is parsed to recognise the format. A comma alone proves nothing: "1
    // Jace, the Mind Sculptor" has one, but neither half is a known column name, so it goes to the
    // text reader.
    const Columns probe = columnsOf(readCsv(firstLine).empty() ? CsvRow{} : readCsv(firstLine)[0]);
    if (firstLine.find(',') == std::string::npos || !probe.find(kName) ||
        (!probe.find(kQuantity) && !probe.find(kSetCode)))
        return parseTextList(body);

    // The whole body is parsed again because quoted fields may span lines. The probe found
    // columns, so there is a header row for front() to return.
    const std::vector<CsvRow> rows = readCsv(body);
    const Columns columns = columnsOf(rows.front());
    const auto name = columns.find(kName);
    const auto quantity = columns.find(kQuantity);
    const auto number = columns.find(kNumber);
    const auto foil = columns.find(kFoil);
    const auto cardDbId = columns.find(kCardDbId);
    // Keeps all the set columns, best first, instead of just one, since the preferred column may
    // hold a full name or be empty in some row.
    std::vector<std::size_t> setColumns;
    for (const std::string& key : kSetCode)
        if (auto it = columns.byName.find(key); it != columns.byName.end())
            setColumns.push_back(it->second);

    ParsedList list;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        CardLine card;
        card.raw = rawLine(row);
        if (card.raw.size() > kMaxLineLength) {
            list.skipped.push_back({tooLongExcerpt(card.raw), kLineTooLong});
            continue;
        }
        card.name = cell(row, name);
        // A row without a name is still usable when it carries the card database id, which Matcher
        // tries first.
        if (card.name.empty() && cell(row, cardDbId).empty()) {
            list.skipped.push_back({card.raw, "Nom de carte manquant"});
            continue;
        }
        // Without a quantity column the default of 1 stays. With one, the number must lie between
        // 1 and 100000, or the row is skipped.
        if (quantity) {
            const auto parsed = text::parseInt(cell(row, quantity));
            if (!parsed || *parsed <= 0 || *parsed > 100000) {
                list.skipped.push_back({card.raw, "Quantité invalide"});
                continue;
            }
            card.quantity = *parsed;
        }
        // The first value shaped like a code wins: "Tempest" has seven letters and is passed over,
        // "TMP" is stored as "tmp". If none fits, setCode stays unset and Matcher does not filter
        // by set.
        for (std::size_t column : setColumns) {
            const std::string value = cell(row, column);
            if (looksLikeSetCode(value)) {
                card.setCode = text::lower(value);
                break;
            }
        }
        if (const std::string value = cell(row, number); !value.empty())
            card.collectorNumber = value;
        card.foil = isFoil(cell(row, foil));
        // Lower case matters because Matcher compares this id with a plain SQL equality.
        if (const std::string value = cell(row, cardDbId); !value.empty())
            card.cardDbId = text::lower(value);
        list.lines.push_back(std::move(card));
    }
    return list;
}

} // namespace lumora::importing

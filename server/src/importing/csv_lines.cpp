// CSV exports, read by their header: every tracker names its columns its own way and orders them
// as it likes, so each column is known by its name (in the vocabularies below) and nothing is
// read by position.
#include "importing/card_lines.h"
#include "importing/csv.h"
#include "importing/decode.h"
#include "util/text.h"

#include <algorithm>
#include <array>
#include <map>

namespace lumora::importing {

namespace {

// Each enumerator but the last is a meaning that a column can have and an index into
// `Columns::of`. `Count_` gives that array its size, so it must stay last. A header that just says
// "set" may hold a code or a name, hence `SetCodeOrName` beside the two certain ones.
enum class Field {
    Name,
    PlainName, // a name without the decorations another column adds ("Name (Showcase)")
    Quantity,
    RegularQuantity,
    FoilQuantity,
    SetCode,
    SetName,
    SetCodeOrName,
    Number,
    Finish,
    Condition,
    Language,
    Price,
    Currency,
    Date,
    CardDbId,
    Multiverse,
    Mtgo,
    Arena,
    Tcgplayer,
    Cardmarket,
    Signed,
    Altered,
    Proxy,
    Place,
    Count_
};

// Header names, lower case, with blanks for underscores and hyphens.
const std::map<std::string, Field>& headerNames() {
    // Built once, at the first call. The keys must be written as `headerKey` returns them (lower
    // case, single blanks, none at the ends), or no header will ever match them. Several names may
    // lead to one field.
    static const std::map<std::string, Field> names = {
        {"name", Field::Name},
        {"card name", Field::Name},
        {"card", Field::Name},
        {"cardname", Field::Name},
        {"card title", Field::Name},
        {"simple name", Field::PlainName},
        {"clean name", Field::PlainName},
        {"count", Field::Quantity},
        {"quantity", Field::Quantity},
        {"qty", Field::Quantity},
        {"amount", Field::Quantity},
        {"quantityx", Field::Quantity},
        {"copies", Field::Quantity},
        {"have", Field::Quantity},
        {"total quantity", Field::Quantity},
        {"regular qty", Field::RegularQuantity},
        {"regular quantity", Field::RegularQuantity},
        {"regular count", Field::RegularQuantity},
        {"normal qty", Field::RegularQuantity},
        {"normal quantity", Field::RegularQuantity},
        {"non foil quantity", Field::RegularQuantity},
        {"nonfoil quantity", Field::RegularQuantity},
        {"non foil qty", Field::RegularQuantity},
        {"foil qty", Field::FoilQuantity},
        {"foil quantity", Field::FoilQuantity},
        {"foil count", Field::FoilQuantity},
        {"set code", Field::SetCode},
        {"setcode", Field::SetCode},
        {"edition code", Field::SetCode},
        {"expansion code", Field::SetCode},
        {"set name", Field::SetName},
        {"setname", Field::SetName},
        {"edition name", Field::SetName},
        {"expansion name", Field::SetName},
        {"set", Field::SetCodeOrName},
        {"edition", Field::SetCodeOrName},
        {"expansion", Field::SetCodeOrName},
        {"collector number", Field::Number},
        {"collectornumber", Field::Number},
        {"collector no", Field::Number},
        {"collector #", Field::Number},
        {"card number", Field::Number},
        {"card #", Field::Number},
        {"number", Field::Number},
        {"cn", Field::Number},
        {"foil", Field::Finish},
        {"finish", Field::Finish},
        {"printing", Field::Finish},
        {"foil/etched", Field::Finish},
        {"condition", Field::Condition},
        {"cond", Field::Condition},
        {"card condition", Field::Condition},
        {"language", Field::Language},
        {"lang", Field::Language},
        {"card language", Field::Language},
        {"purchase price", Field::Price},
        {"purchaseprice", Field::Price},
        {"price bought", Field::Price},
        {"buy price", Field::Price},
        {"price paid", Field::Price},
        {"acquired price", Field::Price},
        {"my price", Field::Price},
        {"purchase price currency", Field::Currency},
        {"currency", Field::Currency},
        {"date bought", Field::Date},
        {"purchase date", Field::Date},
        {"acquired date", Field::Date},
        {"date acquired", Field::Date},
        {"scryfall id", Field::CardDbId},
        {"scryfallid", Field::CardDbId},
        {"scryfall uuid", Field::CardDbId},
        {"multiverse id", Field::Multiverse},
        {"multiverseid", Field::Multiverse},
        {"mtgo id", Field::Mtgo},
        {"mtgoid", Field::Mtgo},
        {"magic online id", Field::Mtgo},
        {"arena id", Field::Arena},
        {"arenaid", Field::Arena},
        {"mtga id", Field::Arena},
        {"tcgplayer id", Field::Tcgplayer},
        {"tcgplayerid", Field::Tcgplayer},
        {"tcgplayer product id", Field::Tcgplayer},
        {"product id", Field::Tcgplayer},
        {"productid", Field::Tcgplayer},
        {"idproduct", Field::Cardmarket},
        {"cardmarket id", Field::Cardmarket},
        {"cardmarketid", Field::Cardmarket},
        {"mkm id", Field::Cardmarket},
        {"mkmid", Field::Cardmarket},
        {"signed", Field::Signed},
        {"altered", Field::Altered},
        {"altered art", Field::Altered},
        {"alter", Field::Altered},
        {"proxy", Field::Proxy},
        {"sub collection", Field::Place},
        {"sous collection", Field::Place},
        {"binder name", Field::Place},
        {"binder", Field::Place},
        {"folder name", Field::Place},
        {"folder", Field::Place},
    };
    return names;
}

// Brings a header cell to the form of the keys above: " Collector_Number " and "collector-number"
// both give "collector number".
std::string headerKey(const std::string& cell) {
    std::string key;
    for (const char c : text::lower(text::trim(cell))) {
        const char blank = c == '_' || c == '-' || c == '\t' ? ' ' : c;
        // A blank is dropped at the start or after another blank, so "Set - Code" becomes "set
        // code" and not a name with three blanks in it.
        if (blank == ' ' && (key.empty() || key.back() == ' '))
            continue;
        key += blank;
    }
    // The trim above does not see a final underscore or hyphen: "Foil_" has become "foil " by now,
    // and the loser blank goes here.
    while (!key.empty() && key.back() == ' ')
        key.pop_back();
    return key;
}

// Which column holds each field (the first that names it).
struct Columns {
    // Column positions by field, from 0. An empty slot means that the header has no such column.
    std::array<std::optional<std::size_t>, static_cast<std::size_t>(Field::Count_)> of;

    // The result can go straight to `cell` and its kin, which read an absent column as empty text,
    // so callers need no test of their own.
    std::optional<std::size_t> operator[](Field field) const {
        return of[static_cast<std::size_t>(field)];
    }
    bool has(Field field) const { return (*this)[field].has_value(); }

    // A header of a card list: a name or an id, and one more field of a card.
    bool recognised() const {
        const bool names = has(Field::Name) || has(Field::PlainName) || has(Field::CardDbId) ||
                           has(Field::Multiverse) || has(Field::Mtgo) || has(Field::Arena) ||
                           has(Field::Tcgplayer) || has(Field::Cardmarket);
        // Counts distinct fields, not columns: "Name,Card" fills one slot and is refused, while
        // "Count,Name" fills two and passes. This keeps a lone word such as "Card" at the top of a
        // text list from passing for a header.
        int known = 0;
        for (const auto& column : of)
            known += column.has_value();
        return names && known >= 2;
    }
};

// Unknown headers are passed over, so extra columns do no harm. With "Name,Card,Qty", Name gets
// column 0, "Card" finds its slot taken and is ignored, and Quantity gets column 2.
Columns columnsOf(const CsvRow& header) {
    Columns columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const auto it = headerNames().find(headerKey(header[i]));
        if (it == headerNames().end())
            continue;
        auto& slot = columns.of[static_cast<std::size_t>(it->second)];
        if (!slot)
            slot = i;
    }
    return columns;
}

// A row shorter than the header is no error: its absent cells read as empty, like those of a
// column that does not exist.
std::string cell(const CsvRow& row, std::optional<std::size_t> column) {
    return column && *column < row.size() ? text::trim(row[*column]) : std::string();
}

std::optional<std::string> optionalCell(const CsvRow& row, std::optional<std::size_t> column) {
    std::string value = cell(row, column);
    return value.empty() ? std::nullopt : std::optional(std::move(value));
}

// Zero, a negative number or text that is no number counts as no id at all, so it cannot stand in
// for a name when a row is checked for one.
std::optional<std::int64_t> idCell(const CsvRow& row, std::optional<std::size_t> column) {
    const auto value = text::parseInt(cell(row, column));
    return value && *value > 0 ? std::optional<std::int64_t>(*value) : std::nullopt;
}

// Some exports repeat the column's own word as the mark, hence "signed", "altered" and "proxy". An
// empty cell, an absent column or any other word is false.
bool flagCell(const CsvRow& row, std::optional<std::size_t> column) {
    const std::string v = text::lower(cell(row, column));
    return v == "1" || v == "true" || v == "yes" || v == "y" || v == "x" || v == "oui" ||
           v == "signed" || v == "altered" || v == "proxy";
}

// `139/285` and `#139` are number 139.
std::optional<std::string> collectorNumberOf(std::string value) {
    // The order matters for "#139/285": the hash goes first, then all from the slash on, leaving
    // "139". A slash in first place is kept, since cutting there would leave nothing. The number
    // stays text, so "139a" survives.
    if (!value.empty() && value.front() == '#')
        value.erase(0, 1);
    if (const auto slash = value.find('/'); slash != std::string::npos && slash > 0)
        value.erase(slash);
    value = text::trim(value);
    return value.empty() ? std::nullopt : std::optional(value);
}

// A finish written into the name by some exports: `Name - Foil`, `Name (Foil)`.
void takeFinishFromName(CardLine& card) {
    // The marks are lower case and are compared with a lower-case copy of the name. The cut is
    // made on the name itself, which keeps its capitals: "Sol Ring - Foil" becomes "Sol Ring" with
    // the foil finish.
    static const std::vector<std::pair<std::string, Finish>> marks = {
        {" - foil etched", Finish::Etched}, {" - etched", Finish::Etched},
        {" (etched)", Finish::Etched},      {" - foil", Finish::Foil},
        {" (foil)", Finish::Foil},          {" [foil]", Finish::Foil}};
    const std::string name = text::lower(card.name);
    for (const auto& [mark, finish] : marks) {
        // The name must be longer than the mark, so something is left once the mark is cut. The
        // first mark that fits ends the search, so at most one is removed.
        if (name.size() > mark.size() &&
            name.compare(name.size() - mark.size(), mark.size(), mark) == 0) {
            card.name = text::trim(card.name.substr(0, card.name.size() - mark.size()));
            card.finish = finish;
            return;
        }
    }
}

// A record does not keep its source text, so the line shown to the user is built again from its
// cells. Its quotes may differ from those of the file.
std::string rawLine(const CsvRow& row, char separator) {
    std::string raw;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i)
            raw += separator;
        raw += csvField(row[i]);
    }
    return raw;
}

// When there is no line break, `find` gives `npos` and the whole text is the first line.
std::string firstLineOf(const std::string& text) {
    return text::trim(std::string_view(text).substr(0, text.find('\n')));
}

// The quotes are removed because the whole line may be quoted, as in `"sep=;"`. `parseList` trims
// and strips the line in the same order before it cuts off the four characters of `sep=`, so the
// two must stay in step.
bool isSepLine(const std::string& line) {
    std::string l = text::trim(line);
    std::erase(l, '"');
    return text::lower(l).rfind("sep=", 0) == 0;
}

// A count above this makes its row a skipped one; it is not lowered to fit.
constexpr std::int64_t kMaxQuantity = 100000;
constexpr std::size_t kMaxColumns = 200;
// Tried in this order by `headerSeparator`, and the first that gives a known header wins.
constexpr std::array<char, 4> kSeparators = {',', ';', '\t', '|'};

// The separator whose first record is a known header, if one is.
std::optional<char> headerSeparator(const std::string& body) {
    // Only the first line is parsed, however long the text is. For "Name;Qty;Notes, misc" the
    // comma gives two unknown names, then the semicolon finds Name and Qty and is returned.
    const std::string first = body.substr(0, body.find('\n'));
    for (const char separator : kSeparators) {
        // Without the separator the line is a single cell, and one cell can never fill the two
        // fields that `recognised` asks for.
        if (first.find(separator) == std::string::npos)
            continue;
        const CsvTable table = readCsv(first, separator);
        if (!table.records.empty() && columnsOf(table.records.front().cells).recognised())
            return separator;
    }
    return std::nullopt;
}

// Rows of one width, three columns or more: a table, though not one of card lines that this
// reader knows (a text list's lines do not split that way).
bool looksTabular(const std::string& body) {
    // A sample is enough: up to ten lines that are not blank, from the first 64 KiB.
    std::vector<std::string> lines;
    for (const std::string& line : text::split(body.substr(0, 64 * 1024), '\n'))
        if (!text::trim(line).empty() && lines.size() < 10)
            lines.push_back(line);
    if (lines.empty())
        return false;
    // Not `|`: `4 Name|SET|1` is a line of a .dck deck.
    for (const char separator : {',', ';', '\t'}) {
        std::optional<std::size_t> width;
        bool same = true;
        for (const std::string& line : lines) {
            const CsvTable table = readCsv(line, separator);
            const std::size_t cells =
                table.records.empty() ? 0 : table.records.front().cells.size();
            if (!width)
                width = cells;
            same = same && cells == *width;
        }
        // Two columns would prove nothing: card names hold commas, and "1 Atraxa, Praetors' Voice"
        // already splits in two. A list made of such lines must still reach the text reader.
        if (same && width && *width >= 3)
            return true;
    }
    return false;
}

// `parseList` must have recognised the header on the first line with this same separator: the
// first record is taken without a test for an empty table. `firstLineNumber` is the line of the
// file on which `body` begins.
ParsedList parseCsv(const std::string& body, char separator, std::size_t firstLineNumber) {
    ParsedList list;
    CsvTable table = readCsv(body, separator);
    const CsvRow header = table.records.front().cells;
    // Checked before any row is read, so a refused table returns no lines, only the message.
    if (header.size() > kMaxColumns) {
        list.unknownFormat = "Trop de colonnes (" + std::to_string(header.size()) + ", au plus " +
                             std::to_string(kMaxColumns) + ")";
        return list;
    }
    const Columns columns = columnsOf(header);
    const std::size_t offset = firstLineNumber - 1;
    // Set from the header alone: one set column is enough, even if some rows leave it empty.
    list.setsRequired = columns.has(Field::SetCode) || columns.has(Field::SetName) ||
                        columns.has(Field::SetCodeOrName);

    for (std::size_t r = 1; r < table.records.size(); ++r) {
        // Each row's cells are let go once read: a large file is not held twice.
        CsvRecord record = std::move(table.records[r]);
        const CsvRow& row = record.cells;
        const std::size_t lineNumber = record.line + offset;
        if (std::all_of(row.begin(), row.end(),
                        [](const std::string& c) { return text::trim(c).empty(); }))
            continue; // a row of separators only
        // Only notes the row and its reason; it does not leave the loop, so each call needs its
        // own `continue`.
        const auto skip = [&](std::string raw, std::string reason) {
            list.skipped.push_back({std::move(raw), std::move(reason), lineNumber});
        };
        CardLine card;
        // Built before the checks, because both the length and the encoding are tested on it and
        // each message shows it.
        card.raw = rawLine(row, separator);
        card.lineNumber = lineNumber;
        // Both lengths count: the record's is that of the source text with its quotes and
        // separators, while the rebuilt line may come out longer or shorter. Only an excerpt goes
        // into the message.
        if (record.length > kMaxLineLength || card.raw.size() > kMaxLineLength) {
            skip(tooLongExcerpt(card.raw), kLineTooLong);
            continue;
        }
        // One test on the rebuilt line covers every cell, and it comes before any cell is put into
        // the card.
        if (!text::isValidUtf8(card.raw)) {
            skip(text::trim(card.raw), "Texte mal encodé (UTF-8 invalide)");
            continue;
        }
        // The plain name is preferred for its lack of decorations. The choice is made row by row,
        // so a row with an empty plain name still falls back on the full one.
        card.name = cell(row, columns[Field::PlainName]);
        if (card.name.empty())
            card.name = cell(row, columns[Field::Name]);
        card.ids.cardDb = optionalCell(row, columns[Field::CardDbId]);
        if (card.ids.cardDb)
            card.ids.cardDb = text::lower(*card.ids.cardDb);
        card.ids.multiverse = idCell(row, columns[Field::Multiverse]);
        card.ids.mtgo = idCell(row, columns[Field::Mtgo]);
        card.ids.arena = idCell(row, columns[Field::Arena]);
        card.ids.tcgplayer = idCell(row, columns[Field::Tcgplayer]);
        card.ids.cardmarket = idCell(row, columns[Field::Cardmarket]);
        // An id is enough to name a card, so a row without a name is refused only when all its ids
        // are absent too.
        if (card.name.empty() && !card.ids.any()) {
            skip(card.raw, "Nom de carte manquant");
            continue;
        }
        // Must come before the finish column is read, so that the column can overrule the name,
        // and before the counts, which take `card.finish`.
        takeFinishFromName(card);

        if (const auto code = optionalCell(row, columns[Field::SetCode]))
            card.setCode = text::lower(*code);
        card.setName = optionalCell(row, columns[Field::SetName]);
        // Kept apart from the code and the name, since nothing in the header says which of the two
        // the cell holds.
        card.setCodeOrName = optionalCell(row, columns[Field::SetCodeOrName]);
        card.collectorNumber = collectorNumberOf(cell(row, columns[Field::Number]));
        if (columns.has(Field::Finish)) {
            // A column that says nonfoil does not undo a mark found in the name: "Sol Ring (Foil)"
            // stays foil. Foil or etched in the column does replace it.
            if (const auto finish = finishOf(cell(row, columns[Field::Finish])))
                if (*finish != Finish::Nonfoil)
                    card.finish = *finish;
        }
        card.condition = conditionOf(cell(row, columns[Field::Condition]));
        card.language = languageOf(cell(row, columns[Field::Language]));
        if (const auto price = priceOf(cell(row, columns[Field::Price]))) {
            card.purchasePrice = price->amount;
            card.purchaseCurrency = price->currency;
        }
        // Read after the price, so a currency column wins over a currency taken from the price
        // cell. Any value other than these three leaves the price's own currency in place.
        if (const std::string currency = text::lower(cell(row, columns[Field::Currency]));
            currency == "eur" || currency == "usd" || currency == "gbp")
            card.purchaseCurrency = text::upper(currency);
        // Takes dates that put the year first and drops a time after them: "2023-05-14T10:00"
        // gives "2023-05-14". "14/05/2023" has no hyphen in fifth place and is left out.
        if (const std::string date = cell(row, columns[Field::Date]);
            date.size() >= 10 && date[4] == '-' && date[7] == '-')
            card.purchaseDate = date.substr(0, 10);
        card.isSigned = flagCell(row, columns[Field::Signed]);
        card.altered = flagCell(row, columns[Field::Altered]);
        card.proxy = flagCell(row, columns[Field::Proxy]);
        card.place = optionalCell(row, columns[Field::Place]);

        // Counts: one column, or one for regular copies and one for foils (two lines then).
        std::vector<std::pair<std::int64_t, Finish>> counts;
        bool countsValid = true;
        std::string badCount;
        // Adds to `counts`, or marks the row invalid and keeps the offending text for the message.
        // `emptyIsZero` is for the pair of columns, where an empty cell or a 0 just means no
        // copies of that kind; in a single quantity column both are errors.
        const auto readCount = [&](Field field, Finish finish, bool emptyIsZero) {
            const std::string value = cell(row, columns[field]);
            if (value.empty() && emptyIsZero)
                return;
            const auto parsed = quantityOf(value);
            if (!parsed || *parsed < 0 || *parsed > kMaxQuantity ||
                (*parsed == 0 && !emptyIsZero)) {
                countsValid = false;
                badCount = value;
                return;
            }
            if (*parsed > 0)
                counts.emplace_back(*parsed, finish);
        };
        // The pair goes before a plain quantity column, which may hold their total: with quantity
        // 5, regular 3 and foil 2, the row gives lines of 3 and 2 copies, not 5 more.
        if (columns.has(Field::RegularQuantity) || columns.has(Field::FoilQuantity)) {
            readCount(Field::RegularQuantity, card.finish, true);
            readCount(Field::FoilQuantity, Finish::Foil, true);
            // Neither column counted a copy. The row is reported as a quantity of 0 instead of
            // vanishing without a word.
            if (countsValid && counts.empty()) {
                countsValid = false;
                badCount = "0";
            }
        } else if (columns.has(Field::Quantity)) {
            readCount(Field::Quantity, card.finish, false);
        } else {
            // With no count column at all, each row stands for one copy.
            counts.emplace_back(1, card.finish);
        }
        // One bad count refuses the whole row: 3 regular copies beside an unreadable foil count
        // are not imported in part.
        if (!countsValid) {
            skip(card.raw, "Quantité invalide : " + (badCount.empty() ? "(vide)" : badCount));
            continue;
        }
        // Lines made from one row share its raw text, line number and details; only the quantity
        // and the finish differ.
        for (const auto& [quantity, finish] : counts) {
            CardLine copy = card;
            copy.quantity = quantity;
            copy.finish = finish;
            list.lines.push_back(std::move(copy));
        }
    }
    // The rows before the open quote are already in the list and stay there; this adds one message
    // for all the text lost after it.
    if (table.unclosedQuoteLine) {
        const std::vector<std::string> lines = text::split(body, '\n');
        // The line counts from 1 within `body`, hence the index less one here and the offset added
        // to the number reported below.
        const std::string raw = *table.unclosedQuoteLine <= lines.size()
                                    ? text::trim(lines[*table.unclosedQuoteLine - 1])
                                    : std::string();
        list.skipped.push_back({tooLongExcerpt(raw),
                                "Guillemet jamais refermé : le reste du fichier est ignoré",
                                *table.unclosedQuoteLine + offset});
    }
    return list;
}

} // namespace

ParsedList parseList(const std::string& input) {
    std::string body = decodeText(input);
    // Left in place, the three bytes would stick to the first header name, and "Name" would no
    // longer be found among the known ones.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) // a byte-order mark kept by a paste
        body.erase(0, 3);
    ParsedList list;
    // Comes before any attempt to split lines, so a binary file gets one message.
    if (looksBinary(body)) {
        list.unknownFormat = "Format non reconnu : ce fichier n'est pas du texte";
        return list;
    }
    std::size_t firstLineNumber = 1;
    std::optional<char> separator;
    const auto firstBreak = body.find('\n');
    if (isSepLine(body.substr(0, firstBreak))) {
        // `sep=;` names the separator of a spreadsheet export.
        std::string line = text::trim(body.substr(0, firstBreak));
        std::erase(line, '"');
        const std::string rest = line.substr(4);
        // An empty rest means a comma, and a backslash followed by "t", written as two characters,
        // means a tab. Otherwise the first character counts: "sep=;" gives a semicolon.
        separator = rest.empty() ? ',' : (rest == "\\t" ? '\t' : rest.front());
        // The line is taken off so that the header comes first in `body`. When nothing follows it,
        // the body is empty.
        body = firstBreak == std::string::npos ? std::string() : body.substr(firstBreak + 1);
        firstLineNumber = 2;
    }
    // A separator named by the file is not guessed again.
    if (!separator)
        separator = headerSeparator(body);
    if (separator && !body.empty()) {
        // A separator from a `sep=` line has not been tried on the header yet. If it gives no
        // known header, the text goes on to the other formats instead of being read as a table
        // with no known columns.
        const CsvTable head = readCsv(body.substr(0, body.find('\n')), *separator);
        if (!head.records.empty() && columnsOf(head.records.front().cells).recognised())
            return parseCsv(body, *separator, firstLineNumber);
    }
    const std::string first = firstLineOf(body);
    // No value means XML without a card in it, which then gets the message below. A faulty file
    // does return a list, with its `unknownFormat` set.
    if (first.rfind('<', 0) == 0)
        if (auto deck = parseXmlDeck(body))
            return std::move(*deck);
    // A table of unknown columns, or XML of another kind: one message, not one per line.
    if (looksTabular(body) || first.rfind('<', 0) == 0) {
        list.unknownFormat =
            "Format non reconnu (première ligne : « " + tooLongExcerpt(first) + " »)";
        return list;
    }
    // The text reader is given the body without its `sep=` line, so the loops below bring its line
    // numbers back to those of the file.
    list = parseTextList(body);
    for (CardLine& line : list.lines)
        line.lineNumber += firstLineNumber - 1;
    for (SkippedLine& line : list.skipped)
        line.lineNumber += firstLineNumber - 1;
    return list;
}

} // namespace lumora::importing

#include "importing/card_lines.h"
#include "util/text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace lumora::importing {

namespace {

constexpr std::int64_t kMaxQuantity = 100000;

// A heading: the section of the cards below it, or none for a part of the file that holds no
// cards (an `About` block, a `.dck` file's `[metadata]`).
struct Heading {
    std::optional<Section> section;
};

std::optional<Section> namedSection(const std::string& word) {
    if (word == "deck" || word == "main" || word == "maindeck" || word == "mainboard")
        return Section::Main;
    // A companion starts the game outside the deck, as the sideboard does.
    if (word == "sideboard" || word == "side" || word == "companion")
        return Section::Sideboard;
    if (word == "maybeboard" || word == "maybe" || word == "considering")
        return Section::Maybe;
    if (word == "commander" || word == "commanders")
        return Section::Commander;
    return std::nullopt;
}

std::optional<Heading> headingOf(const std::string& line) {
    std::string word = text::lower(line);
    // `[Main]`, `[Sideboard]`, `[metadata]`: the sections of a .dck file; letters only, so that
    // `[4] Name` stays a count.
    if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
        const std::string inside = text::trim(word.substr(1, word.size() - 2));
        const bool letters =
            !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || c == ' ' || c == '_';
            });
        if (!letters)
            return std::nullopt;
        return Heading{namedSection(inside)};
    }
    if (!word.empty() && word.back() == ':')
        word.pop_back();
    word = text::trim(word);
    if (word == "about")
        return Heading{std::nullopt};
    if (const auto section = namedSection(word))
        return Heading{section};
    return std::nullopt;
}

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return i;
}
std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}
// Start of the run of non-blanks (or of blanks) that ends at `end`.
std::size_t tokenStart(std::string_view s, std::size_t end) {
    while (end > 0 && !isBlank(s[end - 1]))
        --end;
    return end;
}
std::size_t blanksStart(std::string_view s, std::size_t end) {
    while (end > 0 && isBlank(s[end - 1]))
        --end;
    return end;
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size())
        return false;
    const std::string_view tail = s.substr(s.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i])
            return false;
    return true;
}

// Every step below looks at each character a bounded number of times: a line is read in time
// linear in its length, whatever it holds.

struct CountPrefix {
    std::string_view digits;
    std::string_view rest;
};

// `4 Name`, `4x Name`, `4 x Name`, `x4 Name`, `x 4 Name`, `[4] Name`: the count, then at least
// one blank before the rest.
std::optional<CountPrefix> countPrefix(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    std::size_t i = 0;
    std::string_view digits;
    if (isDigit(line[0])) {
        i = skipDigits(line, 0);
        digits = line.substr(0, i);
        // An `x` after the count counts only when a blank follows it ("4x Xenagos").
        const std::size_t x = skipBlanks(line, i);
        if (x + 1 < line.size() && (line[x] == 'x' || line[x] == 'X') && isBlank(line[x + 1]))
            i = x + 1;
    } else if (line[0] == 'x' || line[0] == 'X') {
        const std::size_t from = skipBlanks(line, 1);
        i = skipDigits(line, from);
        if (i == from)
            return std::nullopt;
        digits = line.substr(from, i - from);
    } else if (line[0] == '[') {
        i = skipDigits(line, 1);
        if (i == 1 || i >= line.size() || line[i] != ']')
            return std::nullopt;
        digits = line.substr(1, i - 1);
        ++i;
    } else {
        return std::nullopt;
    }
    if (i >= line.size() || !isBlank(line[i]))
        return std::nullopt;
    const std::size_t rest = skipBlanks(line, i);
    if (rest >= line.size())
        return std::nullopt;
    return CountPrefix{digits, line.substr(rest)};
}

// Strips a foil mark at the end of a line (`*F*`, `*foil*`, `(F)`, `(foil)`); a lone ` F` counts
// only right after a set or a set and number, since a card name may end in a capital letter.
bool takeFoilMark(std::string& rest) {
    for (std::string_view mark : {"*f*", "*foil*", "(f)", "(foil)"}) {
        if (endsWithNoCase(rest, mark)) {
            rest = text::trim(std::string_view(rest).substr(0, rest.size() - mark.size()));
            return true;
        }
    }
    const std::string_view s = rest;
    if (s.size() < 3 || s.back() != 'F' || !isBlank(s[s.size() - 2]))
        return false;
    const std::size_t beforeBlanks = blanksStart(s, s.size() - 1);
    if (beforeBlanks == 0)
        return false;
    bool afterSet = s[beforeBlanks - 1] == ')';
    if (!afterSet) {
        // `(SET) 123 F`: one token, blanks, then the set's closing parenthesis.
        const std::size_t token = tokenStart(s, beforeBlanks);
        const std::size_t blanks = blanksStart(s, token);
        afterSet = token > 0 && blanks < token && blanks > 0 && s[blanks - 1] == ')';
    }
    if (afterSet)
        rest = text::trim(s.substr(0, s.size() - 1));
    return afterSet;
}

bool isSetToken(std::string_view token) {
    if (token.size() < 4 || token.size() > 8 || token.front() != '(' || token.back() != ')')
        return false;
    for (std::size_t i = 1; i + 1 < token.size(); ++i)
        if (!isAlnum(token[i]))
            return false;
    return true;
}

struct PrintingParts {
    std::string_view name;
    std::string_view setToken;
    std::optional<std::string_view> number;
};

// `Name (SET)` or `Name (SET) 123`: the set is the last or the second-to-last token, after a
// name; with both possible, the earlier one wins (`Name (ABC) (DEF)` is set ABC, number (DEF)).
std::optional<PrintingParts> printingParts(std::string_view line) {
    const std::size_t lastStart = tokenStart(line, line.size());
    const std::size_t lastGap = blanksStart(line, lastStart);
    if (lastGap == 0 || lastGap == lastStart)
        return std::nullopt;
    const std::size_t previousStart = tokenStart(line, lastGap);
    const std::size_t previousGap = blanksStart(line, previousStart);
    const std::string_view previous = line.substr(previousStart, lastGap - previousStart);
    if (previousGap > 0 && previousGap < previousStart && isSetToken(previous))
        return PrintingParts{line.substr(0, previousGap), previous, line.substr(lastStart)};
    const std::string_view last = line.substr(lastStart);
    if (isSetToken(last))
        return PrintingParts{line.substr(0, lastGap), last, std::nullopt};
    return std::nullopt;
}

bool isSetCode(std::string_view code) {
    return code.size() >= 2 && code.size() <= 6 &&
           std::all_of(code.begin(), code.end(), [](char c) { return isAlnum(c); });
}

struct BracketPrinting {
    std::string name;
    std::string set;
    std::optional<std::string> number;
};

// `[SET#123] Name`, `Name [SET#123]`, `[SET:123]` or `[SET]` alone.
std::optional<BracketPrinting> bracketPrinting(const std::string& line) {
    std::string token;
    std::string name;
    if (line.size() > 2 && line.front() == '[') {
        const std::size_t close = line.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        token = line.substr(1, close - 1);
        name = text::trim(line.substr(close + 1));
    } else if (line.size() > 2 && line.back() == ']') {
        const std::size_t open = line.rfind(" [");
        if (open == std::string::npos)
            return std::nullopt;
        token = line.substr(open + 2, line.size() - open - 3);
        name = text::trim(line.substr(0, open));
    } else {
        return std::nullopt;
    }
    const std::size_t mark = token.find_first_of("#:");
    const std::string set = text::trim(token.substr(0, mark));
    if (name.empty() || !isSetCode(set))
        return std::nullopt;
    BracketPrinting printing{name, text::lower(set), std::nullopt};
    if (mark != std::string::npos && !text::trim(token.substr(mark + 1)).empty())
        printing.number = text::trim(token.substr(mark + 1));
    return printing;
}

} // namespace

std::string tooLongExcerpt(const std::string& raw) {
    constexpr std::size_t kShown = 80;
    if (raw.size() <= kShown)
        return raw;
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(raw[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 sequence
    return raw.substr(0, cut) + "…";
}

ParsedList parseTextList(const std::string& input) {
    ParsedList list;
    Section section = Section::Main;
    bool sawHeader = false;
    bool sawCard = false;
    bool inCards = true;
    std::size_t lineNumber = 0;
    for (std::string raw : text::split(input, '\n')) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (raw.size() > kMaxLineLength) {
            list.skipped.push_back({tooLongExcerpt(text::trim(raw)), kLineTooLong, lineNumber});
            continue;
        }
        if (!text::isValidUtf8(raw)) {
            list.skipped.push_back(
                {tooLongExcerpt(text::trim(raw)), "Texte mal encodé (UTF-8 invalide)", lineNumber});
            continue;
        }
        std::string line = text::trim(raw);
        if (line.empty()) {
            // In MTGO lists the first blank line after cards starts the sideboard.
            if (sawCard && !sawHeader)
                section = Section::Sideboard;
            continue;
        }
        if (line.rfind("//", 0) == 0 || line.rfind("#", 0) == 0)
            continue;
        if (const auto heading = headingOf(line)) {
            inCards = heading->section.has_value();
            if (inCards)
                section = *heading->section;
            sawHeader = true;
            continue;
        }
        if (!inCards) {
            // The deck's name and other facts, not cards: `Name My deck`, `Name=My deck`.
            const std::string lower = text::lower(line.substr(0, 5));
            if (!list.deckName && (lower == "name=" || lower == "name "))
                if (std::string name = text::trim(line.substr(5)); !name.empty())
                    list.deckName = std::move(name);
            continue;
        }
        CardLine card;
        card.raw = line;
        card.lineNumber = lineNumber;
        card.section = section;
        if (text::lower(line.substr(0, 3)) == "sb:") {
            card.section = Section::Sideboard;
            line = text::trim(line.substr(3));
        }
        if (const auto prefix = countPrefix(line)) {
            const auto quantity = text::parseInt(prefix->digits);
            if (!quantity || *quantity <= 0 || *quantity > kMaxQuantity) {
                list.skipped.push_back(
                    {card.raw, "Quantité invalide : " + std::string(prefix->digits), lineNumber});
                continue;
            }
            card.quantity = *quantity;
            line = text::trim(prefix->rest);
        }
        if (takeFoilMark(line))
            card.finish = Finish::Foil;
        if (const auto bar = line.find('|'); bar != std::string::npos) {
            // `Name|SET|1` (a .dck line): the set, then the index of the art within it.
            const std::vector<std::string> parts = text::split(line, '|');
            card.name = text::trim(parts[0]);
            if (parts.size() > 1 && isSetCode(text::trim(parts[1])))
                card.setCode = text::lower(text::trim(parts[1]));
        } else if (const auto bracket = bracketPrinting(line)) {
            card.name = bracket->name;
            card.setCode = bracket->set;
            card.collectorNumber = bracket->number;
        } else if (const auto parts = printingParts(line)) {
            card.name = text::trim(parts->name);
            card.setCode = text::lower(parts->setToken.substr(1, parts->setToken.size() - 2));
            if (parts->number)
                card.collectorNumber = std::string(*parts->number);
        } else {
            card.name = line;
        }
        if (card.name.empty()) {
            list.skipped.push_back({card.raw, "Nom de carte manquant", lineNumber});
            continue;
        }
        sawCard = true;
        list.lines.push_back(std::move(card));
    }
    return list;
}

} // namespace lumora::importing

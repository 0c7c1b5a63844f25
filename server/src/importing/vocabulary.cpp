// The words trackers and marketplaces write for a copy's condition, language, finish, count and
// price, each brought to one spelling.
#include "importing/card_lines.h"
#include "util/text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lumora::importing {

namespace {

// Lower case, without the blanks, underscores, hyphens and dots that spellings differ by.
std::string squeezed(const std::string& value) {
    // The loop goes byte by byte. The characters it drops are plain ASCII, so the bytes of a
    // multi-byte UTF-8 letter never match and pass through whole. "Near-Mint" comes out as
    // "nearmint"; a slash is kept, which is why "nm/m" needs a key of its own.
    std::string out;
    for (const char c : text::lower(text::trim(value)))
        if (c != ' ' && c != '_' && c != '-' && c != '.' && c != '\t')
            out += c;
    return out;
}

} // namespace

std::optional<std::string> conditionOf(const std::string& value) {
    // The European marketplace's 1-7 scale is numbered from the best.
    static const std::map<std::string, std::string> words = {
        {"m", "mint"},
        {"mt", "mint"},
        {"mint", "mint"},
        {"1", "mint"},
        {"nm", "near_mint"},
        {"nearmint", "near_mint"},
        {"nm/m", "near_mint"},
        {"nmm", "near_mint"},
        {"2", "near_mint"},
        {"ex", "excellent"},
        {"excellent", "excellent"},
        {"sp", "excellent"},
        {"slightlyplayed", "excellent"},
        {"3", "excellent"},
        {"gd", "good"},
        {"good", "good"},
        {"4", "good"},
        {"lp", "light_played"},
        {"lightplayed", "light_played"},
        {"lightlyplayed", "light_played"},
        {"5", "light_played"},
        {"pl", "played"},
        {"played", "played"},
        {"mp", "played"},
        {"moderatelyplayed", "played"},
        {"6", "played"},
        {"po", "poor"},
        {"poor", "poor"},
        {"hp", "poor"},
        {"heavilyplayed", "poor"},
        {"dmg", "poor"},
        {"damaged", "poor"},
        {"7", "poor"},
    };
    // The table is searched with the squeezed word, so a key added to it must already be lower
    // case and free of blanks, dots, hyphens and underscores, or it can never match. An empty or
    // unknown word gives nullopt rather than a default condition.
    const auto it = words.find(squeezed(value));
    return it == words.end() ? std::nullopt : std::optional(it->second);
}

// Kept apart from the conditions because the same short word can mean two things: "sp" is Spanish
// here and excellent in conditionOf. Regional codes lose their separator before the lookup, so
// "pt-BR" is found as "ptbr". Chinese named without its script counts as simplified.
std::optional<std::string> languageOf(const std::string& value) {
    static const std::map<std::string, std::string> words = {
        {"en", "en"},
        {"english", "en"},
        {"anglais", "en"},
        {"fr", "fr"},
        {"french", "fr"},
        {"français", "fr"},
        {"francais", "fr"},
        {"de", "de"},
        {"german", "de"},
        {"deutsch", "de"},
        {"allemand", "de"},
        {"it", "it"},
        {"italian", "it"},
        {"italiano", "it"},
        {"italien", "it"},
        {"es", "es"},
        {"sp", "es"},
        {"spanish", "es"},
        {"español", "es"},
        {"espanol", "es"},
        {"espagnol", "es"},
        {"pt", "pt"},
        {"ptbr", "pt"},
        {"portuguese", "pt"},
        {"português", "pt"},
        {"portugais", "pt"},
        {"ja", "ja"},
        {"jp", "ja"},
        {"japanese", "ja"},
        {"japonais", "ja"},
        {"日本語", "ja"},
        {"ko", "ko"},
        {"kr", "ko"},
        {"korean", "ko"},
        {"coréen", "ko"},
        {"한국어", "ko"},
        {"ru", "ru"},
        {"russian", "ru"},
        {"russe", "ru"},
        {"русский", "ru"},
        {"zhs", "zhs"},
        {"zh", "zhs"},
        {"zhcn", "zhs"},
        {"zhhans", "zhs"},
        {"cs", "zhs"},
        {"chinese", "zhs"},
        {"simplifiedchinese", "zhs"},
        {"chinesesimplified", "zhs"},
        {"chinois", "zhs"},
        {"简体中文", "zhs"},
        {"zht", "zht"},
        {"zhtw", "zht"},
        {"zhhant", "zht"},
        {"ct", "zht"},
        {"traditionalchinese", "zht"},
        {"chinesetraditional", "zht"},
        {"繁體中文", "zht"},
        {"ph", "ph"},
        {"phyrexian", "ph"},
    };
    const auto it = words.find(squeezed(value));
    return it == words.end() ? std::nullopt : std::optional(it->second);
}

std::optional<Finish> finishOf(const std::string& value) {
    // The empty key makes a blank cell an ordinary nonfoil copy, and a lone "-" ends there too
    // because squeezed drops it. The yes/no words serve columns that merely ask whether the copy
    // is foil. Other text gives nullopt.
    static const std::map<std::string, Finish> words = {
        {"", Finish::Nonfoil},
        {"0", Finish::Nonfoil},
        {"false", Finish::Nonfoil},
        {"no", Finish::Nonfoil},
        {"n", Finish::Nonfoil},
        {"normal", Finish::Nonfoil},
        {"nonfoil", Finish::Nonfoil},
        {"regular", Finish::Nonfoil},
        {"1", Finish::Foil},
        {"true", Finish::Foil},
        {"yes", Finish::Foil},
        {"y", Finish::Foil},
        {"oui", Finish::Foil},
        {"foil", Finish::Foil},
        {"premiumfoil", Finish::Foil},
        {"etched", Finish::Etched},
        {"etchedfoil", Finish::Etched},
        {"foiletched", Finish::Etched},
    };
    const auto it = words.find(squeezed(value));
    return it == words.end() ? std::nullopt : std::optional(it->second);
}

std::optional<long long> quantityOf(const std::string& value) {
    std::string v = text::lower(text::trim(value));
    // One "x" is taken off, the trailing one first: "4x" and "x4" both leave "4". The emptiness
    // tests matter because back() and front() are undefined on an empty string.
    if (!v.empty() && v.back() == 'x')
        v.pop_back();
    else if (!v.empty() && v.front() == 'x')
        v.erase(0, 1);
    // The second trim removes the blank that stood between number and mark, as in "4 x". The range
    // is not checked here.
    return text::parseInt(text::trim(v));
}

std::optional<Price> priceOf(const std::string& value) {
    Price price;
    std::string v = text::trim(value);
    // Symbols and codes before or after the amount.
    static const std::vector<std::pair<std::string, std::string>> currencies = {
        {"€", "EUR"}, {"EUR", "EUR"}, {"$", "USD"}, {"USD", "USD"}, {"£", "GBP"}, {"GBP", "GBP"}};
    for (const auto& [mark, code] : currencies) {
        // The first mark in the table's order that occurs in the text decides the currency, and
        // the search stops there. Without a mark, price.currency keeps the value Price starts
        // with. The erase uses the mark's size because "€" and "£" take more than one byte in
        // UTF-8.
        if (const auto at = v.find(mark); at != std::string::npos) {
            v.erase(at, mark.size());
            price.currency = code;
            break;
        }
    }
    std::string number;
    for (const char c : v)
        if (c != ' ' && c != '\xA0')
            number += c;
    // With both marks the later one is the decimal one (1,234.56 or 1.234,56); a comma alone is
    // the decimal mark of the European exports.
    const auto comma = number.rfind(',');
    const auto dot = number.rfind('.');
    // In "1,234.56" the dot comes later, so commas are erased and "1234.56" is left. In "1.234,56"
    // the comma comes later, so dots are erased and the comma then becomes a dot, giving the same
    // number. "12,50" has one kind of mark and goes straight to that replacement.
    if (comma != std::string::npos && dot != std::string::npos) {
        const char thousands = comma > dot ? '.' : ',';
        std::erase(number, thousands);
    }
    std::replace(number.begin(), number.end(), ',', '.');
    const auto amount = text::parseDouble(number);
    // The finite test is needed beside the sign test: NaN compares false with 0 and would
    // otherwise pass as a price. Zero is accepted.
    if (!amount || !std::isfinite(*amount) || *amount < 0)
        return std::nullopt;
    price.amount = *amount;
    return price;
}

} // namespace lumora::importing

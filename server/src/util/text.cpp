/*
 * Normalises, validates, splits, parses and escapes strings. fold and emailKey both walk UTF-8 one
 * code point at a time, reading with decode and writing with encode, but fold reduces accented
 * Latin letters to their base while emailKey keeps accents and changes case only. nameKey works on
 * the result of fold, and both number parsers trim their input first. Nothing here changes its
 * input: results are new strings, vectors or optionals.
 */
#include "util/text.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <cwctype>
#include <locale.h>

namespace lumora::text {

namespace {

// Decodes one UTF-8 sequence at `i`; returns U+FFFD for malformed bytes and advances `i`.
char32_t decode(std::string_view s, std::size_t& i) {
    // char may be signed, so bytes are widened as unsigned before they are compared or shifted.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    // The leading bits give the sequence length; a stray continuation byte, or one from 0xF8 up,
    // gives 0.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits. For C3 A9, C3 & 1F is 3 and A9 & 3F is 29, so 3 << 6 | 29
    // makes U+00E9.
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char cc = byte(i + static_cast<std::size_t>(k));
        if ((cc & 0xC0) != 0x80) {
            // Moves on by one byte only, so the byte that broke the sequence is decoded afresh: C3
            // followed by a space yields U+FFFD and then the space.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Base letters of U+00C0..U+017F; '\0' where the character has no plain Latin base.
using namespace std::string_view_literals;
// The tables hold NUL characters, so they need the sv suffix: a view built from a plain pointer
// would end at the first one. The assertions check that there is one entry for each code point of
// the range.
constexpr std::string_view kLatin1 = "aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0\0"
                                     "aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y"sv;
static_assert(kLatin1.size() == 64);
constexpr std::string_view kExtendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii\0\0jjkkkl"
    "lllllllllnnnnnnnnnoooooo\0\0rrrrrrssssssssttttttuuuuuuuuuuuu"
    "wwyyyzzzzzzs"sv;
static_assert(kExtendedA.size() == 128);

void appendFolded(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(std::tolower(static_cast<int>(cp)));
        return;
    }
    // One character that becomes two letters cannot come from the tables, so these cases are
    // settled first.
    switch (cp) {
    case 0xC6:
    case 0xE6:
        out += "ae";
        return;
    case 0x152:
    case 0x153:
        out += "oe";
        return;
    case 0xDF:
        out += "ss";
        return;
    case 0x2019: // typographic apostrophe, common in pasted card names
        out += '\'';
        return;
    default:
        break;
    }
    char base = '\0';
    // É, U+00C9, is entry 9 of the first table, an 'e'. A character outside both ranges, or with
    // no base letter, is written back unchanged, case included.
    if (cp >= 0xC0 && cp < 0xC0 + kLatin1.size())
        base = kLatin1[cp - 0xC0];
    else if (cp >= 0x100 && cp < 0x100 + kExtendedA.size())
        base = kExtendedA[cp - 0x100];
    if (base != '\0')
        out += base;
    else
        encode(cp, out);
}

} // namespace

std::string fold(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    // decode advances i by at least one byte, which is why the loop has no step of its own.
    for (std::size_t i = 0; i < input.size();)
        appendFolded(decode(input, i), out);
    return out;
}

std::string nameKey(std::string_view name) {
    const std::string folded = fold(name);
    std::string out;
    out.reserve(folded.size());
    for (char c : folded) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (blank) {
            // A blank is dropped at the start, after another blank and after a slash. "A // B"
            // grows as "a", "a ", "a/", and the second slash and the blank after it add nothing
            // before "b", giving "a/b".
            if (!out.empty() && out.back() != ' ' && out.back() != '/')
                out += ' ';
        } else if (c == '/') {
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            if (out.empty() || out.back() != '/')
                out += '/';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool isValidUtf8(std::string_view input) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(input[k]); };
    for (std::size_t i = 0; i < input.size();) {
        const unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > input.size())
            return false;
        char32_t cp = c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // The smallest value that needs this length. C0 AF decodes to 2F, below 80, and is refused
        // as overlong.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string trim(std::string_view input) {
    std::size_t begin = 0;
    std::size_t end = input.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(input[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(input[end - 1])))
        --end;
    return std::string(input.substr(begin, end - begin));
}

// Empty parts are kept, so n separators give n + 1 parts: "a,,b" gives "a", "" and "b", and empty
// input gives one empty part.
std::vector<std::string> split(std::string_view input, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = input.find(separator, start);
        parts.emplace_back(
            input.substr(start, at == std::string_view::npos ? input.npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::optional<long long> parseInt(std::string_view input) {
    const std::string trimmed = trim(input);
    long long value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    // The whole text must be the number: "12a" stops short of the end, and a value too large for
    // long long is reported through ec. from_chars takes no leading plus, so "+5" gives nothing.
    if (trimmed.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view input) {
    const std::string trimmed = trim(input);
    if (trimmed.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(trimmed.c_str(), &end);
    // Only NaN differs from itself, so the text "nan" is refused here, as is anything left over
    // after the number.
    if (end != trimmed.c_str() + trimmed.size() || value != value)
        return std::nullopt;
    return value;
}

std::string lower(std::string_view input) {
    std::string out(input);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view input) {
    std::string out(input);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string emailKey(std::string_view email) {
    // The C.UTF-8 locale (built into glibc) knows the lower case of every Unicode letter,
    // whatever locale the process runs under.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    std::string out;
    out.reserve(email.size());
    for (std::size_t i = 0; i < email.size();) {
        const char32_t cp = decode(email, i);
        // Should the locale be unavailable, only ASCII letters are lowered and the rest pass
        // through as they are.
        if (cp < 0x80 || !utf8)
            encode(static_cast<char32_t>(cp < 0x80 ? std::tolower(static_cast<int>(cp)) : cp), out);
        else
            encode(static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), utf8)), out);
    }
    return out;
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // gmtime_r fills the caller's struct, where gmtime would share one buffer between threads. The
    // fixed-width result sorts as text in time order.
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &parts);
    return buffer;
}

std::string markupEscaped(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    // Reads the input once and never rescans what it wrote, so the ampersands of new references
    // stay intact. Text that is already escaped is escaped again: "&lt;" becomes "&amp;lt;".
    for (const char c : input) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace lumora::text

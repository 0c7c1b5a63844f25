/*
 * Converts imported bytes to UTF-8 and judges whether decoded text looks binary. decodeText()
 * tries a byte-order mark first, then the validity of the whole input, then a scan for one valid
 * multi-byte sequence; the first test that answers decides. UTF-16 and Windows-1252 input is
 * rebuilt one character at a time, with U+FFFD for what has no valid character, while input taken
 * for UTF-8 keeps its bytes apart from the mark.
 */
#include "importing/decode.h"

#include "util/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lumora::importing {

namespace {

// Picks one to four bytes by the size of the code: 0x20AC takes the three-byte branch and becomes
// E2 82 AC. Surrogates are not checked here, so the caller must replace them first.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string fromUtf16(const std::string& bytes, std::size_t from, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return littleEndian ? (b << 8 | a) : (a << 8 | b);
    };
    // A unit needs both its bytes, so an odd last byte is dropped.
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // A pair joins into one code: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600. The extra step keeps the low half from being read again.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // Only the lone high half is replaced; the unit after it is decoded in the next
                // round.
                code = 0xFFFD;
            }
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        appendUtf8(out, code);
    }
    return out;
}

// Windows-1252's characters for 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::array<std::uint16_t, 32> kWindows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

std::string fromWindows1252(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else if (byte < 0xA0)
            appendUtf8(out, kWindows1252[byte - 0x80]);
        else
            appendUtf8(out, byte);
    }
    return out;
}

// The length of the valid UTF-8 sequence at `i`, or 0.
std::size_t sequenceAt(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // Bytes 0x80 to 0xC1 cannot start a sequence, hence the 0.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead > 0xF4 || length == 0 || i + length > s.size())
        return 0;
    return text::isValidUtf8(std::string_view(s).substr(i, length)) ? length : 0;
}

} // namespace

std::string decodeText(const std::string& bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        return bytes.substr(3);
    if (bytes.rfind("\xFF\xFE", 0) == 0)
        return fromUtf16(bytes, 2, true);
    if (bytes.rfind("\xFE\xFF", 0) == 0)
        return fromUtf16(bytes, 2, false);
    // Plain ASCII ends here too, so the scan below sees only input with at least one invalid byte.
    if (text::isValidUtf8(bytes))
        return bytes;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
        } else if (const std::size_t length = sequenceAt(bytes, i)) {
            return bytes; // UTF-8, with a fault somewhere
        } else {
            ++i;
        }
    }
    return fromWindows1252(bytes);
}

bool looksBinary(const std::string& text) {
    const std::string_view head = std::string_view(text).substr(0, 4096);
    const auto controls = std::count_if(head.begin(), head.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\n' && byte != '\r' && byte != '\t';
    });
    // More than one control character in twenty: of 4096 bytes, 204 still pass as text (4080) and
    // 205 do not (4100). Empty text is not binary.
    return controls * 20 > static_cast<std::ptrdiff_t>(head.size());
}

} // namespace lumora::importing

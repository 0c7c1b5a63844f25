#include "images/card_svg.h"

#include "util/text.h"

#include <cmath>
#include <vector>

namespace lumora::images {

namespace {

// The number of letters decides first: "WU" gives gold, "U" gives blue. An empty string is mapped
// to 'C', which has no case and so reaches the default, where a land gets brown and the rest grey.
std::string frameColour(const CardFace& face) {
    if (face.colors.size() > 1)
        return "#c9a44c"; // gold for multicoloured cards
    switch (face.colors.empty() ? 'C' : face.colors[0]) {
    case 'W':
        return "#f4ecd0";
    case 'U':
        return "#2a6fb0";
    case 'B':
        return "#4a4340";
    case 'R':
        return "#c8412e";
    case 'G':
        return "#2f7d4a";
    default:
        return face.typeLine.find("Land") != std::string::npos ? "#9a7b55" : "#a3a8ad";
    }
}

std::string rarityColour(const std::string& rarity) {
    if (rarity == "mythic")
        return "#e0662c";
    if (rarity == "rare")
        return "#c9a44c";
    if (rarity == "uncommon")
        return "#9fb3c2";
    // Common cards and unknown rarities share this dark tone.
    return "#222222";
}

// How wide DejaVu Sans Bold draws a character, in ems (close enough to fit a line: every class
// is rounded up a little).
double boldAdvance(char32_t c) {
    if (c == ' ')
        return 0.35;
    if (c == '.' || c == ',' || c == '\'' || c == ':')
        return 0.38;
    if (c == '/' || c == '-')
        return 0.42;
    if (c == 'i' || c == 'j' || c == 'l' || c == 'I')
        return 0.35;
    if (c == 'f' || c == 't' || c == 'r')
        return 0.48;
    if (c == 'm')
        return 1.05;
    if (c == 'w')
        return 0.93;
    if (c == 'W')
        return 1.11;
    if (c == 'M')
        return 1.0;
    if (c >= 'a' && c <= 'z')
        return 0.69;
    if (c >= '0' && c <= '9')
        return 0.71;
    if (c >= 'A' && c <= 'Z')
        return 0.79;
    return 0.8;
}

// The text as code points, so that a cut never splits a UTF-8 sequence.
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

double emsOf(const std::vector<std::string>& points) {
    double ems = 0;
    for (const std::string& point : points)
        ems += boldAdvance(point.size() == 1 ? static_cast<char32_t>(point[0]) : U'\u00E9');
    return ems;
}

struct FittedLine {
    std::string text;
    double fontSize;
};

// A line in a box `width` wide: drawn at `size` when it fits, else smaller down to `smallest`,
// then cut with an ellipsis.
FittedLine fitLine(const std::string& text, double width, double size, double smallest) {
    std::vector<std::string> points = codePoints(text);
    const double ems = emsOf(points);
    if (ems * size <= width)
        return {text, size};
    if (ems * smallest <= width)
        return {text, std::floor(width / ems * 10) / 10};
    const double ellipsis = 0.82;
    while (!points.empty() && (emsOf(points) + ellipsis) * smallest > width)
        points.pop_back();
    while (!points.empty() && points.back() == " ")
        points.pop_back();
    std::string cut;
    for (const std::string& point : points)
        cut += point;
    return {cut + "…", smallest};
}

std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

std::string drawCard(const CardFace& face) {
    const std::string frame = frameColour(face);
    const std::string ink = face.colors == "W" || face.colors.empty() ? "#1d1d1d" : "#ffffff";
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="488" height="680" viewBox="0 0 488 680">)";
    svg += R"(<rect width="488" height="680" rx="24" fill="#111111"/>)";
    svg += R"(<rect x="16" y="16" width="456" height="648" rx="16" fill=")" + frame + R"("/>)";
    svg += R"(<rect x="32" y="32" width="424" height="48" rx="8" fill="#f7f3ea"/>)";
    // The name takes the title bar but for the mana cost (monospace: 0.61 em a symbol) and a
    // gap; a long name is drawn smaller, then cut, rather than run under the cost.
    const double costWidth = face.manaCost ? 0.61 * 18 * codePoints(*face.manaCost).size() + 12 : 0;
    const FittedLine name = fitLine(face.name, 400 - costWidth, 22, 13);
    svg += R"(<text x="44" y="64" font-family="DejaVu Sans, sans-serif" font-size=")" +
           number(name.fontSize) + R"(" font-weight="bold" fill="#1d1d1d">)" +
           text::markupEscaped(name.text) + "</text>";
    if (face.manaCost)
        svg += R"(<text x="444" y="64" text-anchor="end" font-family="DejaVu Sans Mono, )"
               R"(monospace" font-size="18" fill="#1d1d1d">)" +
               text::markupEscaped(*face.manaCost) + "</text>";
    svg += R"(<rect x="40" y="92" width="408" height="300" rx="6" fill="#000000" )"
           R"(fill-opacity="0.25"/>)";
    svg += R"(<rect x="32" y="404" width="424" height="40" rx="8" fill="#f7f3ea"/>)";
    svg += R"(<text x="44" y="431" font-family="DejaVu Sans, sans-serif" font-size="18" )"
           R"(fill="#1d1d1d">)" +
           text::markupEscaped(fitLine(face.typeLine, 372 / 0.85, 18, 18).text) + "</text>";
    svg += R"(<circle cx="436" cy="424" r="9" fill=")" + rarityColour(face.rarity) + R"("/>)";
    svg += R"(<rect x="40" y="456" width="408" height="160" rx="6" fill="#f7f3ea" )"
           R"(fill-opacity="0.85"/>)";
    if (face.power && face.toughness)
        svg += R"(<text x="440" y="648" text-anchor="end" font-family="DejaVu Sans, )"
               R"(sans-serif" font-size="22" font-weight="bold" fill=")" +
               ink + R"(">)" + text::markupEscaped(*face.power + "/" + *face.toughness) + "</text>";
    std::string footer = face.setCode;
    for (char& c : footer)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (face.collectorNumber)
        footer += " · " + *face.collectorNumber;
    footer += " · " + face.rarity;
    svg += R"(<text x="40" y="648" font-family="DejaVu Sans, sans-serif" font-size="16" fill=")" +
           ink + R"(">)" + text::markupEscaped(footer) + "</text>";
    return svg + "</svg>";
}

} // namespace lumora::images

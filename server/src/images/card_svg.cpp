/*
 * Builds an SVG document as one string, on a fixed 488 by 680 canvas. Shapes are appended from
 * back to front, because SVG paints later elements over earlier ones, and the helpers choose the
 * colours. Text taken from the card passes through escape() before it enters the markup.
 */
#include "images/card_svg.h"

namespace lumora::images {

namespace {

// Works one character at a time, so the ampersand of an entity just written is not escaped again:
// "A&B" becomes "A&amp;B". Other bytes, UTF-8 sequences included, pass through unchanged.
std::string escape(const std::string& value) {
    std::string out;
    for (char c : value) {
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

} // namespace

std::string drawCard(const CardFace& face) {
    const std::string frame = frameColour(face);
    // Used for text that sits directly on the frame: dark on the white and colourless frames,
    // white on the others, gold included.
    const std::string ink = face.colors == "W" || face.colors.empty() ? "#1d1d1d" : "#ffffff";
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="488" height="680" viewBox="0 0 488 680">)";
    svg += R"(<rect width="488" height="680" rx="24" fill="#111111"/>)";
    svg += R"(<rect x="16" y="16" width="456" height="648" rx="16" fill=")" + frame + R"("/>)";
    svg += R"(<rect x="32" y="32" width="424" height="48" rx="8" fill="#f7f3ea"/>)";
    // The name is shortened before escaping, so the cut cannot fall inside an entity such as
    // "&amp;".
    svg += R"(<text x="44" y="64" font-family="DejaVu Sans, sans-serif" font-size="22" )"
           R"(font-weight="bold" fill="#1d1d1d">)" +
           escape(face.name.substr(0, 34)) + "</text>";
    // Anchored at its end, the cost grows leftwards from x=444, towards the name on the same
    // baseline.
    if (face.manaCost)
        svg += R"(<text x="444" y="64" text-anchor="end" font-family="DejaVu Sans Mono, )"
               R"(monospace" font-size="18" fill="#1d1d1d">)" +
               escape(*face.manaCost) + "</text>";
    svg += R"(<rect x="40" y="92" width="408" height="300" rx="6" fill="#000000" )"
           R"(fill-opacity="0.25"/>)";
    svg += R"(<rect x="32" y="404" width="424" height="40" rx="8" fill="#f7f3ea"/>)";
    svg += R"(<text x="44" y="431" font-family="DejaVu Sans, sans-serif" font-size="18" )"
           R"(fill="#1d1d1d">)" +
           escape(face.typeLine.substr(0, 44)) + "</text>";
    svg += R"(<circle cx="436" cy="424" r="9" fill=")" + rarityColour(face.rarity) + R"("/>)";
    svg += R"(<rect x="40" y="456" width="408" height="160" rx="6" fill="#f7f3ea" )"
           R"(fill-opacity="0.85"/>)";
    // Drawn only when both values are present. They are text, so a value such as "*" works too,
    // and they share the footer's baseline at the opposite edge.
    if (face.power && face.toughness)
        svg += R"(<text x="440" y="648" text-anchor="end" font-family="DejaVu Sans, )"
               R"(sans-serif" font-size="22" font-weight="bold" fill=")" +
               ink + R"(">)" + escape(*face.power + "/" + *face.toughness) + "</text>";
    // Set code "tmp", number "12" and rarity "rare" give "TMP · 12 · rare"; without a number that
    // part and its separator are left out.
    std::string footer = face.setCode;
    for (char& c : footer)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (face.collectorNumber)
        footer += " · " + *face.collectorNumber;
    footer += " · " + face.rarity;
    svg += R"(<text x="40" y="648" font-family="DejaVu Sans, sans-serif" font-size="16" fill=")" +
           ink + R"(">)" + escape(footer) + "</text>";
    return svg + "</svg>";
}

} // namespace lumora::images

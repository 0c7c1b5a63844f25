#include "importing/card_lines.h"
#include "util/text.h"

#include <regex>

namespace lumora::importing {

namespace {

constexpr std::int64_t kMaxQuantity = 100000;

std::optional<Section> sectionHeader(const std::string& line) {
    std::string word = text::lower(line);
    if (!word.empty() && word.back() == ':')
        word.pop_back();
    word = text::trim(word);
    if (word == "deck" || word == "main" || word == "maindeck" || word == "mainboard")
        return Section::Main;
    if (word == "sideboard" || word == "companion" || word == "maybeboard")
        return Section::Sideboard;
    if (word == "commander")
        return Section::Commander;
    return std::nullopt;
}

// Strips a foil mark at the end of a line; ` F` counts only after a set or number, since a
// card name may end in a lone capital letter.
bool takeFoilMark(std::string& rest) {
    static const std::regex mark(R"(\s*(\*F\*|\*foil\*|\(F\)|\(foil\))$)", std::regex::icase);
    static const std::regex lone(R"((\)|\)\s+\S+)\s+F$)");
    std::smatch found;
    if (std::regex_search(rest, found, mark)) {
        rest = text::trim(rest.substr(0, static_cast<std::size_t>(found.position(0))));
        return true;
    }
    if (std::regex_search(rest, found, lone)) {
        rest = text::trim(rest.substr(0, rest.size() - 1));
        return true;
    }
    return false;
}

} // namespace

ParsedList parseTextList(const std::string& input) {
    static const std::regex count(R"(^(?:(\d+)\s*x?|x\s*(\d+)|\[(\d+)\])\s+(.+)$)",
                                  std::regex::icase);
    static const std::regex printing(R"(^(.+?)\s+\(([A-Za-z0-9]{2,6})\)(?:\s+(\S+))?$)");
    ParsedList list;
    Section section = Section::Main;
    bool sawHeader = false;
    bool sawCard = false;
    for (std::string raw : text::split(input, '\n')) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::string line = text::trim(raw);
        if (line.empty()) {
            // In MTGO lists the first blank line after cards starts the sideboard.
            if (sawCard && !sawHeader)
                section = Section::Sideboard;
            continue;
        }
        if (line.rfind("//", 0) == 0 || line.rfind("#", 0) == 0)
            continue;
        if (const auto header = sectionHeader(line)) {
            section = *header;
            sawHeader = true;
            continue;
        }
        CardLine card;
        card.raw = text::trim(raw);
        card.section = section;
        if (text::lower(line.substr(0, 3)) == "sb:") {
            card.section = Section::Sideboard;
            line = text::trim(line.substr(3));
        }
        std::smatch found;
        if (std::regex_match(line, found, count)) {
            const std::string digits = found[1].matched   ? found[1].str()
                                       : found[2].matched ? found[2].str()
                                                          : found[3];
            const auto quantity = text::parseInt(digits);
            if (!quantity || *quantity <= 0 || *quantity > kMaxQuantity) {
                list.skipped.push_back({card.raw, "Quantité invalide"});
                continue;
            }
            card.quantity = *quantity;
            line = text::trim(found[4].str());
        }
        card.foil = takeFoilMark(line);
        if (std::regex_match(line, found, printing)) {
            card.name = text::trim(found[1].str());
            card.setCode = text::lower(found[2].str());
            if (found[3].matched)
                card.collectorNumber = found[3].str();
        } else {
            card.name = line;
        }
        if (card.name.empty()) {
            list.skipped.push_back({card.raw, "Nom de carte manquant"});
            continue;
        }
        sawCard = true;
        list.lines.push_back(std::move(card));
    }
    return list;
}

} // namespace lumora::importing

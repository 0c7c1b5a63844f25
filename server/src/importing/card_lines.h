#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::importing {

enum class Section { Main, Sideboard, Commander };

// One card line of a list, before it is matched against the catalogue.
struct CardLine {
    std::string raw;
    std::string name;
    std::int64_t quantity = 1;
    std::optional<std::string> setCode;
    std::optional<std::string> collectorNumber;
    // The card database's own id of the printing, where the export carries it.
    std::optional<std::string> cardDbId;
    bool foil = false;
    Section section = Section::Main;
};

struct SkippedLine {
    std::string raw;
    std::string reason;
};

struct ParsedList {
    std::vector<CardLine> lines;
    std::vector<SkippedLine> skipped;
};

// The longest line (or CSV row) read; a longer one is skipped with `kLineTooLong`. Card lines
// of every known format are far shorter.
inline constexpr std::size_t kMaxLineLength = 4096;
inline constexpr const char* kLineTooLong = "Ligne trop longue (plus de 4096 caractères)";
// What a skipped long line shows of itself: enough to recognise it, cut between characters.
std::string tooLongExcerpt(const std::string& raw);

// Reads pasted text or a file: CSV exports of the common trackers (recognised by their header)
// or text lists (`4 Name (SET) 123`, `4x Name`, `x4 Name`, `[4] Name`, `Name`, `SB: 2 Name`,
// section headers, `//` comments).
ParsedList parseList(const std::string& text);

// Text lists only, keeping the sections (for decks).
ParsedList parseTextList(const std::string& text);

} // namespace lumora::importing

/*
 * Turns the text of a deck into entries of catalogue cards, one for each pair of card and board.
 * The text is first parsed as XML or as a plain list, then each line is matched against the
 * database. Lines that fail at either step end up together in `skipped`, sorted by line number. An
 * unknown format ends the work before the database is queried.
 */
#include "importing/deck_builder.h"

#include "importing/matcher.h"
#include "util/text.h"

#include <algorithm>
#include <map>
#include <utility>

namespace lumora::importing {

namespace {

// Main leaves the switch and shares the final return, which also covers a value outside the
// enumeration.
const char* boardOf(Section section) {
    switch (section) {
    case Section::Sideboard:
        return "sideboard";
    case Section::Commander:
        return "commander";
    case Section::Maybe:
        return "maybe";
    case Section::Main:
        break;
    }
    return "main";
}

// Only the start is examined for a `<`. XML without any card falls through to the text reader.
ParsedList parseDeckList(const std::string& list) {
    const std::string start = text::trim(list.substr(0, 256));
    if (!start.empty() && start.front() == '<')
        if (auto xml = parseXmlDeck(list))
            return std::move(*xml);
    return parseTextList(list);
}

} // namespace

DeckBuild buildDeck(db::Connection& db, const std::string& list) {
    DeckBuild build;
    ParsedList parsed = parseDeckList(list);
    build.unknownFormat = std::move(parsed.unknownFormat);
    build.name = std::move(parsed.deckName);
    build.skipped = std::move(parsed.skipped);
    if (build.unknownFormat)
        return build;
    Matcher matcher(db);
    std::vector<const CardLine*> lines;
    for (const CardLine& line : parsed.lines)
        lines.push_back(&line);
    // The pointers lead into `parsed.lines`, which must not grow or shrink while they are in use.
    matcher.readAhead(lines);
    // Lines of one card and board make one entry.
    std::map<std::pair<std::int64_t, std::string>, std::size_t> entryOf;
    for (const CardLine& line : parsed.lines) {
        const auto result = matcher.match(line, false);
        if (const auto* reason = std::get_if<std::string>(&result)) {
            build.skipped.push_back({line.raw, *reason, line.lineNumber});
            continue;
        }
        const Match& match = std::get<Match>(result);
        const std::string board = boardOf(line.section);
        const std::optional<std::int64_t> printing =
            match.exact ? std::optional(match.printingId) : std::nullopt;
        // The map holds positions in `entries`. For a new pair, the current size is where its
        // entry is about to go; for a known pair, `at` leads to the earlier entry.
        const auto [at, added] =
            entryOf.emplace(std::pair(match.cardId, board), build.entries.size());
        if (added) {
            build.entries.push_back({match.cardId, line.quantity, board, printing});
            continue;
        }
        store::DeckEntry& entry = build.entries[at->second];
        entry.quantity += line.quantity;
        // The first exact printing stays the preferred one; later lines only add copies.
        if (!entry.printingId)
            entry.printingId = printing;
    }
    // In the order of the file.
    std::stable_sort(
        build.skipped.begin(), build.skipped.end(),
        [](const SkippedLine& a, const SkippedLine& b) { return a.lineNumber < b.lineNumber; });
    return build;
}

} // namespace lumora::importing

#include "importing/deck_builder.h"

#include "importing/card_lines.h"
#include "importing/matcher.h"

namespace lumora::importing {

DeckBuild buildDeck(db::Connection& db, const std::string& list) {
    DeckBuild build;
    const ParsedList parsed = parseTextList(list);
    for (const SkippedLine& skipped : parsed.skipped)
        build.problems.push_back(skipped.raw + " — " + skipped.reason);
    Matcher matcher(db);
    for (const CardLine& line : parsed.lines) {
        const auto result = matcher.match(line, false);
        if (const auto* reason = std::get_if<std::string>(&result)) {
            build.problems.push_back(line.raw + " — " + *reason);
            continue;
        }
        build.entries.push_back({.cardId = std::get<Match>(result).cardId,
                                 .quantity = line.quantity,
                                 .board = line.section == Section::Sideboard   ? "sideboard"
                                          : line.section == Section::Commander ? "commander"
                                                                               : "main"});
    }
    return build;
}

} // namespace lumora::importing

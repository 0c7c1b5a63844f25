#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace lumora::store {

// One card of a deck as the format's rules see it, with its copies on each board that counts
// (the cards considered, on the maybe board, are not part of the deck).
struct RuleCard {
    std::string name;
    std::string typeLine;      // the faces' lines joined by " // "
    std::string oracleText;    // the faces' texts joined by "\n//\n"
    std::string colorIdentity; // letters of WUBRG
    // The card database's legalities: format -> legal, not_legal, banned or restricted.
    nlohmann::ordered_json legalities = nlohmann::ordered_json::object();
    bool anyNumber = false; // "A deck can have any number of cards named ..."
    std::int64_t main = 0;
    std::int64_t sideboard = 0;
    std::int64_t commander = 0;
};

// A rule the deck breaks: its code, one French sentence, and the cards concerned (none for a
// rule about the whole deck).
struct DeckProblem {
    std::string code;
    std::string message;
    std::vector<std::string> cards;
};

struct DeckCheck {
    std::vector<DeckProblem> problems;
    // The cards that make the deck illegal: not legal, banned, beyond their copies, outside the
    // commander's colours, or not able to be the commander.
    std::vector<std::string> illegalCards;
    std::int64_t mainCount = 0; // the commander included
    std::int64_t sideboardCount = 0;
};

// The deck against its format's rules:
//  - its size: at least 60 cards in constructed formats, at least 40 in limited, exactly 100 in
//    the commander formats (60 in standard brawl and oathbreaker), the commander included;
//  - copies: 4 at most, 1 in singleton formats, 1 of a restricted card, any number of basic
//    lands and of cards that say so; no limit in limited;
//  - the sideboard: 15 cards at most, none in the commander formats;
//  - the catalogue's legalities: a card banned or not legal in the format (not in limited);
//  - in the commander formats: one commander, or two that may go together (both with partner,
//    partners with each other, both friends forever, or one that chooses a background and a
//    background); each a legendary creature (a creature in pauper commander, a planeswalker
//    in oathbreaker, either in brawl) or a card that says it can be your commander; and every
//    other card within the commanders' colour identity.
DeckCheck checkDeck(const std::string& format, const std::vector<RuleCard>& cards);

} // namespace lumora::store

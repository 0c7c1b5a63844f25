/*
 * Checks a deck against the rules of its format and reports each broken rule as a code, a French
 * sentence and the cards at fault. rulesFor turns the format's name into a small table of limits,
 * and checkDeck runs the checks from that table in a fixed order: sizes, legality and copies, then
 * the commanders. Small helpers read the type line and rules text to decide who may lead and who
 * may pair. Nothing is kept between calls, and the checks do not stop at the first problem, so one
 * deck can report several.
 */
#include "store/deck_rules.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace lumora::store {

namespace {

// What a format's commander must be.
enum class CommanderKind {
    // Ends checkDeck before any commander check.
    None,
    LegendaryCreature,
    LegendaryCreatureOrPlaneswalker,
    Planeswalker,
    Creature
};

// rulesFor fills this by position, so reordering or inserting a field changes the meaning of every
// list there. The defaults are the rules of a format that has no entry of its own.
struct FormatRules {
    std::int64_t deckSize = 60;
    bool exactSize = false;
    std::optional<std::int64_t> maxCopies = 4; // none: any number
    // No value means no limit, while 0 means the format has no sideboard at all.
    std::optional<std::int64_t> maxSideboard = 15;
    // When false, every card counts as legal and the catalogue is not consulted.
    bool checkLegalities = true;
    CommanderKind commander = CommanderKind::None;
};

// Names are compared exactly, in lower case. Any other name gets the defaults: 60 cards or more, 4
// copies, 15 in the sideboard. An unknown name is not refused here, but its cards then fail the
// legality lookup.
FormatRules rulesFor(const std::string& format) {
    using K = CommanderKind;
    if (format == "commander" || format == "duel" || format == "predh")
        return {100, true, 1, 0, true, K::LegendaryCreature};
    if (format == "paupercommander")
        return {100, true, 1, 0, true, K::Creature};
    if (format == "brawl")
        return {100, true, 1, 0, true, K::LegendaryCreatureOrPlaneswalker};
    if (format == "standardbrawl")
        return {60, true, 1, 0, true, K::LegendaryCreatureOrPlaneswalker};
    if (format == "oathbreaker")
        return {60, true, 1, 0, true, K::Planeswalker};
    // Singleton and exactly 100 cards like the commander formats, but without a leader, so neither
    // the commander nor the colour checks run.
    if (format == "gladiator")
        return {100, true, 1, 0, true, K::None};
    if (format == "limited")
        return {40, false, std::nullopt, std::nullopt, false, K::None};
    return {};
}

// Only the front face counts: "Creature // Land" gives "Creature". Without the separator, find
// returns npos and substr keeps the whole line.
std::string frontType(const RuleCard& card) {
    return card.typeLine.substr(0, card.typeLine.find(" // "));
}

// A case-sensitive search for a substring, not for a whole word.
bool has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Tests the start of the line and then "Land" anywhere in it, so "Basic Snow Land" passes too.
bool isBasicLand(const RuleCard& card) {
    const std::string type = frontType(card);
    return type.rfind("Basic", 0) == 0 && has(type, "Land");
}

// The card's lines of rules text, the faces' together.
std::vector<std::string> lines(const RuleCard& card) {
    std::vector<std::string> out;
    // The "//" between two faces comes out as a line of its own, which none of the prefixes
    // searched for below can match.
    std::istringstream in(card.oracleText);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Anchored at the start of a line, so a card that only mentions the ability in the middle of a
// sentence does not match.
bool hasLineStarting(const RuleCard& card, const std::string& start) {
    for (const std::string& line : lines(card))
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

// "Partner" alone (or with its reminder text), not "Partner with ...".
bool hasPartner(const RuleCard& card) {
    for (const std::string& line : lines(card))
        if (line == "Partner" || line.rfind("Partner (", 0) == 0)
            return true;
    return false;
}

// The name runs from after the 13 characters of "Partner with " up to the reminder text: "Partner
// with X (When ...)" gives "X". With no parenthesis the rest of the line is the name.
std::optional<std::string> partnerWith(const RuleCard& card) {
    for (const std::string& line : lines(card))
        if (line.rfind("Partner with ", 0) == 0) {
            const std::string rest = line.substr(13);
            return rest.substr(0, rest.find(" ("));
        }
    return std::nullopt;
}

bool isBackground(const RuleCard& card) {
    return has(frontType(card), "Background");
}

bool choosesBackground(const RuleCard& card) {
    return hasLineStarting(card, "Choose a Background");
}

// The name by which "Partner with" names a card: its front face's.
std::string frontName(const RuleCard& card) {
    return card.name.substr(0, card.name.find(" // "));
}

// The result does not depend on the order of the two cards, as every test is symmetric or tried
// both ways.
bool mayGoTogether(const RuleCard& a, const RuleCard& b) {
    if (hasPartner(a) && hasPartner(b))
        return true;
    // Each must name the other. An empty optional never equals a string, so a card without the
    // ability fails here.
    if (partnerWith(a) == frontName(b) && partnerWith(b) == frontName(a))
        return true;
    if (hasLineStarting(a, "Friends forever") && hasLineStarting(b, "Friends forever"))
        return true;
    return (choosesBackground(a) && isBackground(b)) || (choosesBackground(b) && isBackground(a));
}

// The card's own text wins over the kind the format asks for. Only the first two kinds also
// require the card to be legendary.
bool mayLead(const RuleCard& card, CommanderKind kind) {
    if (has(card.oracleText, "can be your commander"))
        return true;
    const std::string type = frontType(card);
    const bool legendary = has(type, "Legendary");
    switch (kind) {
    case CommanderKind::LegendaryCreature:
        return legendary && has(type, "Creature");
    case CommanderKind::LegendaryCreatureOrPlaneswalker:
        return legendary && (has(type, "Creature") || has(type, "Planeswalker"));
    case CommanderKind::Planeswalker:
        return has(type, "Planeswalker");
    case CommanderKind::Creature:
        return has(type, "Creature");
    // checkDeck returns before it could ask with this kind; the case ends in a refusal.
    case CommanderKind::None:
        break;
    }
    return false;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// French keeps the singular for 0 and 1, hence the test for more than 1.
std::string cardsWord(std::int64_t count) {
    return std::to_string(count) + (count > 1 ? " cartes" : " carte");
}

} // namespace

// Expects one RuleCard per distinct card, with its copies already summed by board: the copy limit
// is tested per element, so a card split over two elements would be counted separately.
DeckCheck checkDeck(const std::string& format, const std::vector<RuleCard>& cards) {
    const FormatRules rules = rulesFor(format);
    DeckCheck check;
    std::vector<std::string> illegal;
    // A card may break several rules but is listed once, where it was first found.
    const auto markIllegal = [&](const std::string& name) {
        if (std::find(illegal.begin(), illegal.end(), name) == illegal.end())
            illegal.push_back(name);
    };
    // The names are marked before they are moved into the problem. Rules about the whole deck pass
    // no names, so they add nothing to the illegal cards.
    const auto problem = [&](std::string code, std::string message,
                             std::vector<std::string> names = {}) {
        for (const std::string& name : names)
            markIllegal(name);
        check.problems.push_back({std::move(code), std::move(message), std::move(names)});
    };

    for (const RuleCard& card : cards) {
        // Commanders count towards the deck's size: 99 main cards and 1 commander make the 100
        // required.
        check.mainCount += card.main + card.commander;
        check.sideboardCount += card.sideboard;
    }
    if (rules.exactSize && check.mainCount != rules.deckSize)
        problem("deck_size", "Le deck doit compter exactement " + std::to_string(rules.deckSize) +
                                 " cartes (" + std::to_string(check.mainCount) + " actuellement).");
    else if (!rules.exactSize && check.mainCount < rules.deckSize)
        problem("deck_size", "Le deck doit compter au moins " + std::to_string(rules.deckSize) +
                                 " cartes (" + std::to_string(check.mainCount) + " actuellement).");
    if (rules.maxSideboard && check.sideboardCount > *rules.maxSideboard)
        problem("sideboard_size",
                *rules.maxSideboard == 0
                    ? "Ce format n'a pas de réserve (" + cardsWord(check.sideboardCount) + ")."
                    : "La réserve compte " + std::to_string(check.sideboardCount) +
                          " cartes, le maximum est " + std::to_string(*rules.maxSideboard) + ".");

    // Each card lands in at most one of these lists. The two count lists carry labels such as
    // "Name (3)" for the message, while the plain names go to the illegal cards.
    std::vector<std::string> notLegal, banned, restricted, tooMany;
    std::vector<std::string> restrictedCounts, tooManyCounts;
    for (const RuleCard& card : cards) {
        // The limit applies across the boards: 3 in the main deck and 2 in the sideboard make 5,
        // above a limit of 4.
        const std::int64_t copies = card.main + card.sideboard + card.commander;
        std::string status = "legal";
        if (rules.checkLegalities) {
            const auto it = card.legalities.find(format);
            // A format absent from the card's legalities, or a value that is not a string, counts
            // as not legal.
            status = it != card.legalities.end() && it->is_string() ? it->get<std::string>()
                                                                    : "not_legal";
        }
        if (status == "banned") {
            banned.push_back(card.name);
        } else if (status != "legal" && status != "restricted") {
            notLegal.push_back(card.name);
        } else if (status == "restricted" && copies > 1) {
            restricted.push_back(card.name);
            restrictedCounts.push_back(card.name + " (" + std::to_string(copies) + ")");
        } else if (rules.maxCopies && copies > *rules.maxCopies && !card.anyNumber &&
                   !isBasicLand(card)) {
            // Basic lands and cards that allow any number escape only this limit; the legality
            // tests above still apply to them.
            tooMany.push_back(card.name);
            tooManyCounts.push_back(card.name + " (" + std::to_string(copies) + ")");
        }
    }
    if (!notLegal.empty())
        problem("not_legal", "Non légales en " + format + " : " + joined(notLegal) + ".", notLegal);
    if (!banned.empty())
        problem("banned", "Bannies en " + format + " : " + joined(banned) + ".", banned);
    if (!restricted.empty())
        problem("restricted",
                "Restreintes en " + format +
                    ", un exemplaire au plus : " + joined(restrictedCounts) + ".",
                restricted);
    // The dereference is sound because a card enters this list only when maxCopies has a value.
    if (!tooMany.empty())
        problem("too_many_copies",
                (*rules.maxCopies == 1
                     ? std::string("Format singleton, un exemplaire au plus : ")
                     : "Plus de " + std::to_string(*rules.maxCopies) + " exemplaires : ") +
                    joined(tooManyCounts) + ".",
                tooMany);

    if (rules.commander == CommanderKind::None) {
        // Both ways out have to hand over the list, since the checks fill the local vector and not
        // the result.
        check.illegalCards = std::move(illegal);
        return check;
    }

    // The pointers refer to elements of the caller's vector, which does not change during the
    // check. Leaders are distinct cards while leaderCopies counts copies, and the two differ when
    // one card is there twice.
    std::vector<const RuleCard*> leaders;
    std::int64_t leaderCopies = 0;
    for (const RuleCard& card : cards)
        if (card.commander > 0) {
            leaders.push_back(&card);
            leaderCopies += card.commander;
        }
    if (leaders.empty()) {
        problem("commander_missing", "Le deck n'a pas de commandant.");
    } else if (leaderCopies > 2 || (leaderCopies == 2 && leaders.size() == 1)) {
        // Two copies of a single card are refused like three commanders. Past this branch, two
        // leaders are two different cards with one copy each.
        std::vector<std::string> names;
        for (const RuleCard* leader : leaders)
            names.push_back(leader->name);
        problem("commander_count",
                "Un deck a un commandant, ou deux qui s'associent (" +
                    std::to_string(leaderCopies) + " actuellement) : " + joined(names) + ".",
                names);
    } else if (leaders.size() == 2 && !mayGoTogether(*leaders[0], *leaders[1])) {
        problem("commander_pair",
                "Ces deux commandants ne peuvent pas s'associer : " + leaders[0]->name + ", " +
                    leaders[1]->name + ".",
                {leaders[0]->name, leaders[1]->name});
    }
    // A background leads beside the one who chooses it.
    const bool withBackground =
        leaders.size() == 2 && ((choosesBackground(*leaders[0]) && isBackground(*leaders[1])) ||
                                (choosesBackground(*leaders[1]) && isBackground(*leaders[0])));
    // Still tested when the count or the pair was refused, so both problems can appear together. A
    // background is excused only beside the card that chooses it; otherwise mayLead judges it like
    // any other.
    std::vector<std::string> unable;
    for (const RuleCard* leader : leaders)
        if (!mayLead(*leader, rules.commander) && !(withBackground && isBackground(*leader)))
            unable.push_back(leader->name);
    if (!unable.empty())
        problem("commander_not_eligible", "Ne peut pas être commandant : " + joined(unable) + ".",
                unable);

    // Without a leader the identity would be empty and every coloured card would be reported, on
    // top of the commander_missing problem.
    if (!leaders.empty()) {
        std::set<char> identity;
        // Two commanders allow the colours of both.
        for (const RuleCard* leader : leaders)
            identity.insert(leader->colorIdentity.begin(), leader->colorIdentity.end());
        // Cards with a commander copy are skipped. A colourless card has no letters to test, so
        // any_of is false and it fits everywhere.
        std::vector<std::string> outside;
        for (const RuleCard& card : cards)
            if (card.commander == 0 &&
                std::any_of(card.colorIdentity.begin(), card.colorIdentity.end(),
                            [&](char c) { return !identity.count(c); }))
                outside.push_back(card.name);
        std::string colours;
        // Walking this string gives the letters in one fixed order, whatever the order of the set.
        for (const char c : std::string("WUBRG"))
            if (identity.count(c))
                colours += c;
        if (!outside.empty())
            problem("color_identity",
                    "Hors de l'identité couleur du commandant (" +
                        (colours.empty() ? std::string("incolore") : colours) +
                        ") : " + joined(outside) + ".",
                    outside);
    }
    check.illegalCards = std::move(illegal);
    return check;
}

} // namespace lumora::store

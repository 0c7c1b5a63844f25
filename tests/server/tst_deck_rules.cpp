/*
 * Feeds small hand-built decks to checkDeck and compares the problems it reports with those
 * expected for each format. Builder functions make the cards; the ones that alter a card take it
 * by value and return the copy, so calls nest and the shared sample cards stay as they were. A
 * table gives one deck per case with the problem codes expected, and one loop checks the codes,
 * the messages and the cards named. A second test fixes the counts, the list of illegal cards and
 * the exact French sentences.
 */
#include "store/deck_rules.h"

#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using lumora::store::checkDeck;
using lumora::store::RuleCard;

namespace {

// A card legal in every format but the ones named otherwise.
RuleCard card(std::string name, std::string type, std::string identity, std::int64_t main,
              std::string text = {}) {
    RuleCard c;
    c.name = std::move(name);
    c.typeLine = std::move(type);
    c.colorIdentity = std::move(identity);
    c.oracleText = std::move(text);
    c.main = main;
    // Neither pioneer nor limited is in this list, and the table relies on it: the pioneer case
    // expects both cards of its deck, the basic land included, to be reported as not legal because
    // they have no entry for that format. Adding pioneer here would make that case fail, while a
    // case for a new format needs its entry here.
    for (const char* format : {"standard", "modern", "legacy", "vintage", "pauper", "commander",
                               "duel", "brawl", "standardbrawl", "oathbreaker", "paupercommander"})
        c.legalities[format] = "legal";
    return c;
}

// Fills a deck up to the size a case needs without setting off another rule: a basic land is
// exempt from the copy limit, and its empty colour identity fits under any commander. A count of 0
// serves with onSideboard, to put lands in the sideboard alone.
RuleCard basics(std::int64_t count) {
    return card("Plaine", "Basic Land — Plains", "", count);
}

RuleCard commanderOf(RuleCard c) {
    // The copies move rather than being added: main falls to 0, so a card built with 1 copy counts
    // once in the deck. Built with 2 copies, it gives two commanders of one name, which one case
    // uses.
    c.commander = c.main;
    c.main = 0;
    return c;
}

RuleCard withStatus(RuleCard c, const char* format, const char* status) {
    // Overwrites the status card() gave, or adds an entry for a format it left out, as the first
    // limited case does.
    c.legalities[format] = status;
    return c;
}

RuleCard onSideboard(RuleCard c, std::int64_t copies) {
    // The copies in the main deck stay: a card built with 3 and given 2 here has 5 in all and
    // breaks the limit of 4. A card meant for the sideboard alone must be built with 0.
    c.sideboard = copies;
    return c;
}

// Four copies, the most a modern deck may hold of it, so bolt and basics(56) make a legal deck of
// 60.
const RuleCard bolt = card("Foudre", "Instant", "R", 4);
// Green alone, so that as commander it puts the red Foudre outside the colour identity. With its
// single copy, commanderOf(legend) and basics(99) make 100 cards.
const RuleCard legend = card("Reine verte", "Legendary Creature — Elf", "G", 1);
// Here the keyword is the whole text; partnerB has it on a second line, followed by a reminder in
// brackets. The pair is accepted only if both forms are recognised.
const RuleCard partnerA = card("Alpha", "Legendary Creature — Human", "W", 1, "Partner");
const RuleCard partnerB =
    card("Beta", "Legendary Creature — Elf", "G", 1, "Flying\nPartner (You can have two.)");

// The rows fill these fields by position, so a new field belongs at the end, with a default like
// that of cards0, or the existing rows no longer fit.
struct Case {
    const char* name; // the rule the case checks, and how
    const char* format;
    std::vector<RuleCard> cards;
    std::vector<std::string> codes;       // the problems expected, in their order
    // Left empty, it means that the names are not compared, not that none is expected.
    std::vector<std::string> cards0 = {}; // the cards of the first problem, when it names some
};

std::vector<std::string> codesOf(const lumora::store::DeckCheck& check) {
    // Order and repeats are kept, so a rule reported twice or out of turn shows as a difference.
    std::vector<std::string> codes;
    for (const auto& problem : check.problems)
        codes.push_back(problem.code);
    return codes;
}

QString text(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& item : list)
        out << QString::fromStdString(item);
    return "[" + out.join(", ") + "]";
}

} // namespace

// Holds no state: the slots share only the constant cards above and can run alone or in any order.
class TestDeckRules : public QObject {
    Q_OBJECT

private slots:
    void eachFormatsRules() {
        // A deck meant to break one rule has to satisfy the others, so the sizes are worked out to
        // the card: one commander goes with 99 other cards, two with 98. Commanders count in the
        // size; forget them and deck_size turns up beside the expected code, as in standard brawl,
        // where 1 + 60 is one too many. Where several rules break, size comes first, then
        // legality, then copies: 6 + 1 + 20 cards are only 27, the legend is banned and Foudre has
        // 6 copies.
        const Case cases[] = {
            // Constructed formats.
            {"deck size: 60 cards suffice in modern", "modern", {bolt, basics(56)}, {}},
            {"deck size: 59 are too few", "modern", {bolt, basics(55)}, {"deck_size"}},
            {"copies: a fifth copy",
             "modern",
             {card("Foudre", "Instant", "R", 5), basics(55)},
             {"too_many_copies"},
             {"Foudre"}},
            {"copies: the sideboard counts with the main deck",
             "modern",
             {onSideboard(card("Foudre", "Instant", "R", 3), 2), basics(57)},
             {"too_many_copies"},
             {"Foudre"}},
            {"copies: basic lands and cards that say so are exempt",
             "modern",
             {[] {
                  RuleCard rats = card("Rats", "Creature — Rat", "B", 20);
                  // No builder sets this flag, hence the lambda. The twenty copies pass through it
                  // alone, since the type is a plain creature and the card has no rules text.
                  rats.anyNumber = true;
                  return rats;
              }(),
              basics(40)},
             {}},
            {"sideboard: 15 at most",
             "modern",
             {bolt, basics(56), onSideboard(basics(0), 16)},
             {"sideboard_size"}},
            {"legality: not legal in the format",
             "modern",
             {withStatus(bolt, "modern", "not_legal"), basics(56)},
             {"not_legal"},
             {"Foudre"}},
            {"legality: a format the card does not list is not legal",
             "pioneer",
             {bolt, basics(56)},
             {"not_legal"},
             {"Foudre", "Plaine"}},
            {"legality: banned",
             "modern",
             {withStatus(bolt, "modern", "banned"), basics(56)},
             {"banned"},
             {"Foudre"}},
            {"restricted: one copy is allowed",
             "vintage",
             {withStatus(card("Anneau", "Artifact", "", 1), "vintage", "restricted"), basics(59)},
             {}},
            {"restricted: two copies are not",
             "vintage",
             {withStatus(card("Anneau", "Artifact", "", 2), "vintage", "restricted"), basics(58)},
             {"restricted"},
             {"Anneau"}},
            {"several rules at once, each said once",
             "modern",
             {card("Foudre", "Instant", "R", 6), withStatus(legend, "modern", "banned"),
              basics(20)},
             {"deck_size", "banned", "too_many_copies"}},
            // Limited.
            {"limited: 40 cards, any number of copies, no legality",
             "limited",
             {withStatus(card("Foudre", "Instant", "R", 9), "limited", "not_legal"), basics(31),
              onSideboard(basics(0), 30)},
             {}},
            {"limited: 39 are too few", "limited", {basics(39)}, {"deck_size"}},
            // Commander formats.
            {"commander: 100 cards with the commander",
             "commander",
             {commanderOf(legend), card("Elfe", "Creature — Elf", "G", 1), basics(98)},
             {}},
            {"commander: 99 are not 100",
             "commander",
             {commanderOf(legend), basics(98)},
             {"deck_size"}},
            {"commander: singleton",
             "commander",
             {commanderOf(legend), card("Elfe", "Creature — Elf", "G", 2), basics(97)},
             {"too_many_copies"},
             {"Elfe"}},
            {"commander: no sideboard",
             "commander",
             {commanderOf(legend), basics(99), onSideboard(card("Elfe", "Creature", "G", 0), 1)},
             {"sideboard_size"}},
            {"commander: one is needed", "commander", {basics(100)}, {"commander_missing"}},
            {"commander: a creature that is not legendary cannot lead",
             "commander",
             {commanderOf(card("Elfe", "Creature — Elf", "G", 1)), basics(99)},
             {"commander_not_eligible"},
             {"Elfe"}},
            {"commander: a card that says it can be your commander leads",
             "commander",
             {commanderOf(card("Sage", "Legendary Planeswalker — Sage", "U", 1,
                               "Sage can be your commander.")),
              basics(99)},
             {}},
            {"commander: the back face's type does not make it a creature",
             "commander",
             {commanderOf(
                  card("Dieu // Relique", "Legendary Enchantment // Legendary Creature", "U", 1)),
              basics(99)},
             {"commander_not_eligible"}},
            {"commander: two legends without partner",
             "commander",
             {commanderOf(legend), commanderOf(card("Roi", "Legendary Creature — Human", "W", 1)),
              basics(98)},
             {"commander_pair"}},
            {"commander: two with partner",
             "commander",
             {commanderOf(partnerA), commanderOf(partnerB), basics(98)},
             {}},
            {"commander: partners with each other",
             "commander",
             {commanderOf(card("Un, Premier", "Legendary Creature — Elf", "U", 1,
                               "Partner with Deux (When this creature enters, ...)")),
              commanderOf(
                  card("Deux", "Legendary Creature — Elf", "R", 1, "Partner with Un, Premier")),
              basics(98)},
             {}},
            {"commander: a partner of somebody else",
             "commander",
             {commanderOf(
                  card("Un, Premier", "Legendary Creature — Elf", "U", 1, "Partner with Trois")),
              commanderOf(partnerB), basics(98)},
             {"commander_pair"}},
            {"commander: friends forever",
             "commander",
             {commanderOf(card("Amie", "Legendary Creature — Human", "W", 1, "Friends forever")),
              commanderOf(card("Ami", "Legendary Creature — Human", "B", 1,
                               "Friends forever (You can have two.)")),
              basics(98)},
             {}},
            {"commander: one chooses a background",
             "commander",
             {commanderOf(card("Héros", "Legendary Creature — Elf", "G", 1,
                               "Choose a Background (You can have a Background as a second "
                               "commander.)")),
              commanderOf(card("Passé", "Legendary Enchantment — Background", "B", 1)), basics(98)},
             {}},
            {"commander: a background alone cannot lead",
             "commander",
             {commanderOf(card("Passé", "Legendary Enchantment — Background", "B", 1)), basics(99)},
             {"commander_not_eligible"}},
            {"commander: three",
             "commander",
             {commanderOf(partnerA), commanderOf(partnerB), commanderOf(legend), basics(97)},
             {"commander_count"}},
            {"commander: two copies of one (also a second copy in a singleton format)",
             "commander",
             {commanderOf(card("Reine verte", "Legendary Creature — Elf", "G", 2)), basics(98)},
             {"too_many_copies", "commander_count"}},
            {"colour identity: a red card under a green commander",
             "commander",
             {commanderOf(legend), card("Foudre", "Instant", "R", 1), basics(98)},
             {"color_identity"},
             {"Foudre"}},
            {"colour identity: the partners' colours together",
             "commander",
             {commanderOf(partnerA), commanderOf(partnerB), card("Sort", "Instant", "GW", 1),
              basics(97)},
             {}},
            {"colour identity: a colourless commander allows no colour",
             "commander",
             {commanderOf(card("Golem", "Legendary Artifact Creature — Golem", "", 1)),
              card("Elfe", "Creature — Elf", "G", 1), basics(98)},
             {"color_identity"},
             {"Elfe"}},
            {"commander: banned in the format",
             "commander",
             {commanderOf(withStatus(legend, "commander", "banned")), basics(99)},
             {"banned"}},
            {"oathbreaker: 60 cards led by a planeswalker",
             "oathbreaker",
             {commanderOf(card("Sage", "Legendary Planeswalker — Sage", "U", 1)), basics(59)},
             {}},
            {"oathbreaker: a creature cannot lead",
             "oathbreaker",
             {commanderOf(legend), basics(59)},
             {"commander_not_eligible"}},
            {"brawl: 100 cards, a planeswalker may lead",
             "brawl",
             {commanderOf(card("Sage", "Legendary Planeswalker — Sage", "U", 1)), basics(99)},
             {}},
            {"standard brawl: 60 cards",
             "standardbrawl",
             {commanderOf(legend), basics(60)},
             {"deck_size"}},
            {"pauper commander: a creature that is not legendary leads",
             "paupercommander",
             {commanderOf(card("Elfe", "Creature — Elf", "G", 1)), basics(99)},
             {}},
        };
        // QVERIFY2 leaves the function when it fails, so the run stops at the first failing case;
        // the case's name goes into the message because no data row tells which one it was.
        for (const Case& c : cases) {
            const auto check = checkDeck(c.format, c.cards);
            // The whole list is compared, so one problem too many fails a case just as a missing
            // one does.
            QVERIFY2(codesOf(check) == c.codes,
                     qPrintable(QString("%1: %2 instead of %3")
                                    .arg(c.name, text(codesOf(check)), text(c.codes))));
            for (const auto& problem : check.problems)
                QVERIFY2(!problem.message.empty() && problem.message.back() == '.', c.name);
            // problems[0] exists here: the rows that name cards also expect a code, and the check
            // of the codes has already returned if the lists differ. A new row with cards but no
            // code would break this.
            if (!c.cards0.empty())
                QVERIFY2(check.problems[0].cards == c.cards0,
                         qPrintable(QString("%1: %2").arg(c.name, text(check.problems[0].cards))));
        }
    }

    // The counts and the list of illegal cards, and the sentences as the user reads them.
    void countsAndMessages() {
        // Breaks four rules at once to get four sentences. Foudre's 5 copies are marked as
        // commanders although the format is modern: they count in the main deck and raise no
        // commander problem.
        const auto check = checkDeck(
            "modern", {commanderOf(card("Foudre", "Instant", "R", 5)),
                       onSideboard(withStatus(legend, "modern", "banned"), 16), basics(40)});
        QCOMPARE(check.mainCount, 46); // the banned legend has a copy in the main deck
        QCOMPARE(check.sideboardCount, 16);
        // Follows the order of the problems, not of the deck: the banned card comes before the one
        // with too many copies, though Foudre was passed first.
        QCOMPARE(check.illegalCards, (std::vector<std::string>{"Reine verte", "Foudre"}));
        std::vector<std::string> messages;
        for (const auto& problem : check.problems)
            messages.push_back(problem.message);
        // Reine verte has 17 copies, 1 + 16, yet the last sentence names Foudre alone: a card
        // already reported as banned is not listed again for its copies.
        QCOMPARE(messages, (std::vector<std::string>{
                               "Le deck doit compter au moins 60 cartes (46 actuellement).",
                               "La réserve compte 16 cartes, le maximum est 15.",
                               "Bannies en modern : Reine verte.",
                               "Plus de 4 exemplaires : Foudre (5).",
                           }));
        // 1 + 1 + 1 + 97 make 100 cards and the two spells are single copies, which leaves the
        // colours as the rule broken.
        const auto commander =
            checkDeck("commander", {commanderOf(legend), card("Foudre", "Instant", "R", 1),
                                    card("Marais", "Creature", "B", 1), basics(97)});
        // Both cards share one problem and one sentence; the brackets hold the commander's
        // identity, here green.
        QCOMPARE(commander.problems.back().message,
                 "Hors de l'identité couleur du commandant (G) : Foudre, Marais.");
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it, or its
// meta-object is missing at link time. This main creates a QCoreApplication, which needs no
// display.
QTEST_GUILESS_MAIN(TestDeckRules)
#include "tst_deck_rules.moc"

// The import parser against hostile input. Two ways to run it:
//  - built with clang and -DLUMORA_LIBFUZZER=ON: a libFuzzer target (`LLVMFuzzerTestOneInput`);
//  - otherwise a program that feeds it a fixed number of seeded random inputs:
//      import_parser_fuzz [--iterations N] [--seed S]
// Every input must be read without a crash, and within the limits of a line. Text lists of short
// lines are also read by the regular-expression parser the server used before, kept here as a
// reference: both must agree line for line.
#include "importing/card_lines.h"
#include "util/text.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace lumora::importing;
namespace text = lumora::text;

// ---- The reference: the earlier parser, safe on short lines ------------------------------------

std::optional<Section> referenceSection(const std::string& word) {
    // Expects a word already in lower case and trimmed. Companion and maybeboard cards are counted
    // with the sideboard, and an unknown word gives no section.
    if (word == "deck" || word == "main" || word == "maindeck" || word == "mainboard")
        return Section::Main;
    if (word == "sideboard" || word == "side" || word == "companion" || word == "maybeboard")
        return Section::Sideboard;
    if (word == "commander" || word == "commanders")
        return Section::Commander;
    return std::nullopt;
}

// A heading, and the section of the cards under it (none for an About block or a [metadata]).
std::optional<std::optional<Section>> referenceHeading(const std::string& line) {
    static const std::regex bracketed(R"(^\[\s*([a-z _]+?)\s*\]$)");
    std::string word = text::lower(line);
    std::smatch found;
    // An unknown word in brackets still makes a heading: the empty section is wrapped in a filled
    // outer optional. So "[Main]" opens the main deck, while "[metadata]" is a heading without
    // cards.
    if (std::regex_match(word, found, bracketed))
        return referenceSection(found[1].str());
    // Brackets holding anything but letters, spaces and underscores, such as "[M10#146]", are no
    // heading. This nullopt empties the outer optional, so the line goes on to be read as a card.
    if (word.size() > 2 && word.front() == '[' && word.back() == ']')
        return std::nullopt;
    // One closing colon is dropped and the rest trimmed, so "Commander:" and "Deck :" are both
    // found.
    if (!word.empty() && word.back() == ':')
        word.pop_back();
    word = text::trim(word);
    if (word == "about")
        return std::optional<Section>();
    if (const auto section = referenceSection(word))
        return std::optional<Section>(section);
    return std::nullopt;
}

// `[SET#123] Name`, `Name [SET#123]`, `[SET]`.
bool referenceBracket(const std::string& line, CardLine& card) {
    // Tried first, so "[M10] Bolt [abc]" gives the set m10 and the name "Bolt [abc]". The other
    // pattern is greedy and splits at the last " [": "Bolt [x] [M10#146]" keeps "Bolt [x]" as its
    // name.
    static const std::regex before(R"(^\[([^\]]*)\](.*)$)");
    static const std::regex after(R"(^(.*) \[(.*)\]$)");
    static const std::regex token(R"(^\s*([A-Za-z0-9]{2,6})\s*(?:[#:]\s*(.*?)\s*)?$)");
    std::smatch found;
    std::string inside;
    std::string name;
    if (std::regex_match(line, found, before)) {
        inside = found[1].str();
        name = text::trim(found[2].str());
    } else if (std::regex_match(line, found, after)) {
        name = text::trim(found[1].str());
        inside = found[2].str();
    } else {
        return false;
    }
    std::smatch parts;
    // The card is filled in only after this test, so on false the caller can try the next form
    // with it untouched.
    if (name.empty() || !std::regex_match(inside, parts, token))
        return false;
    card.name = name;
    card.setCode = text::lower(parts[1].str());
    // "M10#" matches with an empty number, which is left unset.
    if (parts[2].matched && !parts[2].str().empty())
        card.collectorNumber = parts[2].str();
    return true;
}

// Cuts one foil mark off the end of the text and says whether there was one. The starred and
// bracketed marks match in either case. A bare F must be a capital and follow a set: "Bolt (M10)
// 146 F" becomes "Bolt (M10) 146", but "Bolt F" keeps its F as part of the name.
bool referenceFoil(std::string& rest) {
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

// Reads the list line by line, carrying the current section from one line to the next. Within a
// line the order matters: encoding, blank, comment and heading come first, then prefix, quantity
// and foil mark are taken off before the name and printing are read from what is left.
ParsedList referenceParse(const std::string& input) {
    // Takes "4 Bolt", "4x Bolt", "x4 Bolt" and "[3] Bolt". One of the first three groups holds the
    // number and the fourth the rest. Space and text must follow, so a lone "4" is read as a name.
    static const std::regex count(R"(^(?:(\d+)\s*x?|x\s*(\d+)|\[(\d+)\])\s+(.+)$)",
                                  std::regex::icase);
    static const std::regex printing(R"(^(.+?)\s+\(([A-Za-z0-9]{2,6})\)(?:\s+(\S+))?$)");
    ParsedList list;
    Section section = Section::Main;
    bool sawHeader = false;
    bool sawCard = false;
    bool inCards = true;
    for (std::string raw : text::split(input, '\n')) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // Checked before anything else is read from the line. Such a line changes no state, so it
        // neither counts as blank nor as a card.
        if (!text::isValidUtf8(raw)) {
            list.skipped.push_back(
                {tooLongExcerpt(text::trim(raw)), "Texte mal encodé (UTF-8 invalide)"});
            continue;
        }
        std::string line = text::trim(raw);
        if (line.empty()) {
            // Without headings, a blank line after the first kept card starts the sideboard: "4
            // Bolt", a blank line, "2 Duress" puts Duress there. Blank lines before that card
            // change nothing.
            if (sawCard && !sawHeader)
                section = Section::Sideboard;
            continue;
        }
        if (line.rfind("//", 0) == 0 || line.rfind("#", 0) == 0)
            continue;
        if (const auto heading = referenceHeading(line)) {
            // Under a heading without a section, lines are passed over until a heading with one,
            // and they are not listed as skipped.
            inCards = heading->has_value();
            if (inCards)
                section = **heading;
            sawHeader = true;
            continue;
        }
        if (!inCards)
            continue;
        CardLine card;
        card.raw = text::trim(raw);
        card.section = section;
        // Moves this one card only, since the running section is left alone. The prefix goes
        // before the count is read, so "SB: 2 Duress" gives a quantity of 2.
        if (text::lower(line.substr(0, 3)) == "sb:") {
            card.section = Section::Sideboard;
            line = text::trim(line.substr(3));
        }
        std::smatch found;
        if (std::regex_match(line, found, count)) {
            const std::string digits = found[1].matched   ? found[1].str()
                                       : found[2].matched ? found[2].str()
                                                          : found[3].str();
            const auto quantity = text::parseInt(digits);
            // Keeps quantities from 1 to 100000. The reason texts are compared with the parser's
            // in check(), so they must agree word for word.
            if (!quantity || *quantity <= 0 || *quantity > 100000) {
                list.skipped.push_back({card.raw, "Quantité invalide : " + digits});
                continue;
            }
            card.quantity = *quantity;
            line = text::trim(found[4].str());
        }
        // Must come before the printing is read: in "Bolt (foil)" the mark would pass for a set
        // code, and in "Bolt (M10) *F*" for a collector number.
        if (referenceFoil(line))
            card.finish = Finish::Foil;
        // Nothing is left to do in this branch, as the call has already filled in the card.
        if (referenceBracket(line, card)) {
        } else if (std::regex_match(line, found, printing)) {
            card.name = text::trim(found[1].str());
            card.setCode = text::lower(found[2].str());
            if (found[3].matched)
                card.collectorNumber = found[3].str();
        } else {
            card.name = line;
        }
        // Happens when the line was nothing but a mark, such as "*F*".
        if (card.name.empty()) {
            list.skipped.push_back({card.raw, "Nom de carte manquant"});
            continue;
        }
        // Set for kept cards only, so a skipped line does not make the next blank line start the
        // sideboard.
        sawCard = true;
        list.lines.push_back(std::move(card));
    }
    return list;
}

// ---- Checks ------------------------------------------------------------------------------------

[[noreturn]] void failWith(const std::string& input, const std::string& what) {
    std::fprintf(stderr, "import parser: %s\ninput (%zu bytes):\n", what.c_str(), input.size());
    // Shows at most 2000 bytes, with those outside printable ASCII in hex. Unsigned, so that a
    // byte such as 0xff is not widened to a negative number.
    for (unsigned char c : input.substr(0, 2000))
        std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02x", c);
    std::fputs("\n", stderr);
    // Aborting makes libFuzzer report the input as a crash, and ends the seeded program with a
    // failure.
    std::abort();
}

// check() compares kept cards through this text, so a field left out here would go uncompared.
std::string describe(const CardLine& line) {
    return "raw=[" + line.raw + "] name=[" + line.name + "] qty=" + std::to_string(line.quantity) +
           " set=[" + line.setCode.value_or("-") + "] number=[" +
           line.collectorNumber.value_or("-") + "] foil=" + (line.foil() ? "1" : "0") +
           " section=" + std::to_string(static_cast<int>(line.section));
}

// Tests one input in two steps. The limits on name, quantity and length are checked on what
// parseList() returns for any input. Then, if the reference can read the input, parseTextList()
// must give the same cards and the same skipped lines in the same order.
void check(const std::string& input) {
    const ParsedList parsed = parseList(input);
    for (const CardLine& line : parsed.lines) {
        if (line.name.empty())
            failWith(input, "a line without a name was kept");
        if (line.quantity <= 0 || line.quantity > 100000)
            failWith(input, "quantity out of range: " + std::to_string(line.quantity));
        if (line.raw.size() > kMaxLineLength)
            failWith(input, "a line over the length limit was kept");
    }

    // Text lists with short lines only: the reference can read them.
    bool shortText = input.find(',') == std::string::npos;
    // One line over 300 bytes rules out the reference for the whole input, since std::regex may
    // recurse with the length of the text and run out of stack.
    for (const std::string& raw : text::split(input, '\n')) {
        shortText = shortText && raw.size() <= 300;
        // A carriage return inside a line stopped the reference's `.` (not a line end here).
        const std::size_t cr = raw.find('\r');
        shortText = shortText && (cr == std::string::npos || cr + 1 == raw.size());
    }
    if (!shortText)
        return;
    const ParsedList expected = referenceParse(input);
    const ParsedList actual = parseTextList(input);
    // Equal counts are settled first, so the loops below can use one index for both lists.
    if (expected.lines.size() != actual.lines.size() ||
        expected.skipped.size() != actual.skipped.size())
        failWith(input, "not the same lines as the reference");
    for (std::size_t i = 0; i < expected.lines.size(); ++i) {
        const std::string want = describe(expected.lines[i]);
        const std::string got = describe(actual.lines[i]);
        if (want != got)
            failWith(input, "reference " + want + "\n   parser " + got);
    }
    for (std::size_t i = 0; i < expected.skipped.size(); ++i)
        if (expected.skipped[i].raw != actual.skipped[i].raw ||
            expected.skipped[i].reason != actual.skipped[i].reason)
            failWith(input, "skipped differently: " + actual.skipped[i].reason);
}

// ---- Seeded random inputs built from the pieces card lines are made of -------------------------

std::string randomInput(std::mt19937_64& random) {
    // Several pieces sit on either side of a limit: "100001" is one above the highest quantity,
    // "(abcdef)" has the longest set code allowed, and "(a)" and "(ABCDEFG)" fall just outside. A
    // "\xff" spoils the encoding of its line.
    static const std::vector<std::string> pieces = {
        "4",         "12",      "0",          "100001",
        "x",         "X",       "[3]",        "[",
        "]",         " ",       "  ",         "\t",
        "(M10)",     "(ab)",    "(acr)",      "(TOOLONGSET)",
        "(F)",       "(foil)",  "(abcdef)",   "(ABCDEFG)",
        "(a)",       "*F*",     "*foil*",     "F",
        "f",         "Bolt",    "Lightning",  ",",
        "//",        "#",       "SB:",        "sb:",
        "Sideboard", "Deck",    "Commander:", "(",
        ")",         "146",     "275",        "1a",
        "\xc3\xa9",  "\xff",    "Ezio,",      "// ",
        "x4",        "4x",      "[12]",       "*",
        "()",        "(1)",     "\"",         "a",
        "[M10#146]", "[abc:1]", "[Main]",     "[metadata]",
        "About",     "#",       ":"};
    std::string input;
    // Draws 1 to 6 lines of 0 to 11 pieces. A line without pieces is often blank and so reaches
    // the sideboard rule. Plain remainders are used because the standard fixes the output of
    // mt19937_64 but not that of its distributions, so a seed gives the same inputs with any
    // library.
    const int lines = static_cast<int>(random() % 6) + 1;
    for (int l = 0; l < lines; ++l) {
        const int count = static_cast<int>(random() % 12);
        for (int p = 0; p < count; ++p)
            input += pieces[random() % pieces.size()];
        // Now and then a long run of spaces or letters is added. Beyond 300 bytes the reference is
        // left out and the parser's own limits are tested.
        if (random() % 50 == 0)
            input += std::string(static_cast<std::size_t>(random() % 6000), ' ');
        if (random() % 200 == 0)
            input += std::string(5000, 'a');
        input += random() % 4 == 0 ? "\r\n" : "\n";
    }
    return input;
}

} // namespace

#ifdef LUMORA_LIBFUZZER
// The bytes may contain zeros and have no terminator, so the string is built from pointer and
// size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
#else
int main(int argc, char** argv) {
    long long iterations = 20000;
    unsigned long long seed = 1;
    // Options are read in pairs, so a last one without a value is ignored, and so is an unknown
    // pair.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--iterations")
            iterations = std::atoll(argv[i + 1]);
        else if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    // One generator serves the whole run, so each input depends on the draws before it. Reaching a
    // failing input again takes the same seed and at least as many iterations.
    std::mt19937_64 random(seed);
    const auto started = std::chrono::steady_clock::now();
    for (long long i = 0; i < iterations; ++i)
        check(randomInput(random));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%lld inputs read (seed %llu) in %.1f s, each against the reference when short\n",
                iterations, seed, seconds);
    return 0;
}
#endif

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::importing {

// Maybe: the cards a deck list says are being considered (a deck site's maybeboard).
enum class Section { Main, Sideboard, Commander, Maybe };

enum class Finish { Nonfoil, Foil, Etched };

// The other services' ids a line may name its printing by, as the catalogue keeps them.
struct PrintingIds {
    // The card database's own id of the printing.
    std::optional<std::string> cardDb;
    std::optional<std::int64_t> multiverse;
    std::optional<std::int64_t> mtgo;
    std::optional<std::int64_t> arena;
    std::optional<std::int64_t> tcgplayer;  // the American marketplace's product id
    std::optional<std::int64_t> cardmarket; // the European marketplace's idProduct
    bool any() const { return cardDb || multiverse || mtgo || arena || tcgplayer || cardmarket; }
};

// One card line of a list, before it is matched against the catalogue.
struct CardLine {
    std::string raw;
    std::size_t lineNumber = 0; // in the file, from 1
    std::string name;
    std::int64_t quantity = 1;
    // A set code, a set's name, or a column that may hold either (trackers differ).
    std::optional<std::string> setCode;
    std::optional<std::string> setName;
    std::optional<std::string> setCodeOrName;
    std::optional<std::string> collectorNumber;
    PrintingIds ids;
    Finish finish = Finish::Nonfoil;
    // The card database's words: mint, near_mint, excellent, good, light_played, played, poor.
    std::optional<std::string> condition;
    // The card database's language codes: en, fr, de, it, es, pt, ja, ko, ru, zhs, zht, ph.
    std::optional<std::string> language;
    std::optional<double> purchasePrice;
    std::optional<std::string> purchaseCurrency; // EUR, USD, GBP
    std::optional<std::string> purchaseDate;     // YYYY-MM-DD
    bool isSigned = false;
    bool altered = false;
    bool proxy = false;
    // The sub-collection the copies lie in (a tracker's binder or folder); none for the pool.
    std::optional<std::string> place;
    Section section = Section::Main;

    bool foil() const { return finish != Finish::Nonfoil; }
    bool namesASet() const { return setCode || setName || setCodeOrName; }
};

struct SkippedLine {
    std::string raw;
    std::string reason;
    std::size_t lineNumber = 0; // 0 when the fault is the whole file's
};

struct ParsedList {
    std::vector<CardLine> lines;
    std::vector<SkippedLine> skipped;
    // A text in no shape this reader knows: "Format non reconnu", with its first line. Nothing
    // of it is read.
    std::optional<std::string> unknownFormat;
    // A table with a set column: a row that leaves it empty is not given a guessed printing.
    // Elsewhere (a text list, a table without sets) a name alone means the card's newest paper
    // printing, and the match says so.
    bool setsRequired = false;
    // The deck's name, when the file gives one (an `About` block's `Name`, a .dck file's
    // `Name=`, a .cod file's `<deckname>`).
    std::optional<std::string> deckName;
};

// The longest line (or CSV row) read; a longer one is skipped with `kLineTooLong`. Card lines
// of every known format are far shorter.
inline constexpr std::size_t kMaxLineLength = 4096;
inline constexpr const char* kLineTooLong = "Ligne trop longue (plus de 4096 caractères)";
// What a skipped long line shows of itself: enough to recognise it, cut between characters.
std::string tooLongExcerpt(const std::string& raw);

// Reads pasted text or a file's decoded text: CSV exports (any tracker's, recognised by their
// header's column names, with any separator) or text lists (`4 Name (SET) 123`, `4x Name`,
// `x4 Name`, `[4] Name`, `Name`, `SB: 2 Name`, section headers, `//` comments).
ParsedList parseList(const std::string& text);

// Text lists only, keeping the sections (for decks): also the deck sites' headings (Deck,
// Sideboard, Commander, Companion, Maybeboard, an About block) and a .dck file's `[Main]` /
// `[Sideboard]` sections with `4 Name|SET|1` lines.
ParsedList parseTextList(const std::string& text);

// A `.dek` or `.cod` XML deck file; nothing when the XML is no deck of theirs. A DOCTYPE, an
// entity other than the five XML names, or broken XML is `unknownFormat`, with its line.
std::optional<ParsedList> parseXmlDeck(const std::string& text);

// The vocabularies of the exports, each to the card database's word; nothing when the value is
// not one of them.
std::optional<std::string> conditionOf(const std::string& value);
std::optional<std::string> languageOf(const std::string& value);
std::optional<Finish> finishOf(const std::string& value);
// `2`, `2x`, `x2`; nothing for anything else.
std::optional<long long> quantityOf(const std::string& value);
// `0.18`, `€ 1,77`, `$0.48`, `1.234,56 €`: the amount, and the currency when a symbol or code says.
struct Price {
    double amount = 0;
    std::optional<std::string> currency;
};
std::optional<Price> priceOf(const std::string& value);

} // namespace lumora::importing

#pragma once

#include "db/database.h"
#include "importing/card_lines.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

namespace lumora::importing {

struct Match {
    std::int64_t cardId = 0;
    std::int64_t printingId = 0;
    // The line named no set: this is the card's newest paper printing.
    bool newestPrinting = false;
    // By an id, or by set and collector number: nothing else could be meant.
    bool exact = false;
};

// Finds the printing a list line means. An id of the card database or of another service first
// (each through the catalogue's identifier columns); then the set (by code or by name, never
// guessed: a set the catalogue does not know skips the line) with the collector number, then the
// set with the name; a name alone, as the newest paper printing, unless the file has a column of
// sets that the line leaves empty. Answers the French reason when nothing fits.
class Matcher {
public:
    explicit Matcher(db::Connection& db)
        : m_db(db) {}
    // Reads at once, a few hundred values a statement, what matching these lines will ask the
    // catalogue: the ids they give, the cards of their names and those cards' printings. Matching
    // needs nothing more, so a long list costs a few hundred statements instead of one or two a
    // line. Optional: a line not read ahead is looked up when it is matched.
    void readAhead(const std::vector<const CardLine*>& lines);
    // Lets go of what readAhead() read, once no more lines are to be matched.
    void dropReadAhead();
    std::variant<Match, std::string> match(const CardLine& line, bool setsRequired);
    // The printings of a card (in one set when given): paper ones first, the newest first.
    std::vector<std::int64_t> printingsOf(std::int64_t cardId,
                                          const std::optional<std::string>& set, std::size_t most);
    // The catalogue's code of the set a line names, when it names a known one.
    std::optional<std::string> setCodeOf(const CardLine& line);

private:
    struct Printing {
        std::int64_t id = 0;
        std::string setCode;
        std::optional<std::string> collectorNumber;
    };
    // The printings an id of one kind names: its card and (the lowest) printing id.
    enum IdKind { CardDb, Multiverse, Mtgo, Cardmarket, Tcgplayer, Arena, IdKinds };
    using Found = std::optional<std::pair<std::int64_t, std::int64_t>>;

    std::optional<Match> byIds(const PrintingIds& ids);
    Found byId(IdKind kind, const std::string& value);
    Found byId(IdKind kind, std::int64_t value);
    void readIdsAhead(const std::vector<const CardLine*>& lines);
    void readNamesAhead(std::vector<std::string> keys);
    // The card's printings in the order of preference, when they were read ahead.
    const std::vector<Printing>* printingsReadAhead(std::int64_t cardId) const;
    // The catalogue's code for the line's set; nothing when it names none; the reason when the
    // catalogue knows no such set.
    std::variant<std::monostate, std::string, std::string> setOf(const CardLine& line);
    std::optional<std::string> knownSetCode(const std::string& code);
    std::optional<std::string> setCodeOfName(const std::string& name);
    const std::vector<std::int64_t>& cardsNamed(const std::string& name);
    std::optional<std::int64_t> printingOf(std::int64_t cardId,
                                           const std::optional<std::string>& set,
                                           const std::optional<std::string>& number);

    db::Connection& m_db;
    std::map<std::string, std::optional<std::string>> m_setCodes;
    std::map<std::string, std::optional<std::string>> m_setNames;
    std::unordered_map<std::string, std::vector<std::int64_t>> m_cardsByName;
    std::unordered_map<std::string, Found> m_byCardDbId;
    std::array<std::unordered_map<std::int64_t, Found>, IdKinds> m_byNumberId;
    std::unordered_map<std::int64_t, std::vector<Printing>> m_printings;
};

} // namespace lumora::importing

#pragma once

#include "db/database.h"
#include "importing/card_lines.h"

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
    std::variant<Match, std::string> match(const CardLine& line, bool setsRequired);
    // The printings of a card (in one set when given): paper ones first, the newest first.
    std::vector<std::int64_t> printingsOf(std::int64_t cardId,
                                          const std::optional<std::string>& set, std::size_t most);
    // The catalogue's code of the set a line names, when it names a known one.
    std::optional<std::string> setCodeOf(const CardLine& line);

private:
    std::optional<Match> byIds(const PrintingIds& ids);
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
};

} // namespace lumora::importing

#pragma once

#include "db/database.h"
#include "importing/card_lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace lumora::importing {

struct Match {
    std::int64_t cardId = 0;
    std::int64_t printingId = 0;
};

// Finds the printing a list line means: by name (any of the double-faced forms), then by set
// code and collector number when the line gives them; without a set, the newest printing.
// Answers the French reason when nothing fits.
class Matcher {
public:
    explicit Matcher(db::Connection& db)
        : m_db(db) {}
    std::variant<Match, std::string> match(const CardLine& line);

private:
    std::optional<std::int64_t> printingOf(std::int64_t cardId, const CardLine& line, bool exact);
    db::Connection& m_db;
};

} // namespace lumora::importing

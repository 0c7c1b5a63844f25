/*
 * Turns the text of an SQLite statement into PostgreSQL's dialect by scanning characters, without
 * a full parser. toPostgres works in passes: regular expressions rewrite words in the stretches
 * between quotes, scalarMinMax renames MIN and MAX where they take several arguments, placeNulls
 * completes ORDER BY terms, and a last scan numbers the placeholders. The passes step over quoted
 * text with skipQuoted, so a question mark or keyword inside a literal stays as written. Nothing
 * is kept between calls but the compiled patterns.
 */
#include "db/sql_dialect.h"

#include "util/text.h"

#include <cctype>
#include <regex>
#include <vector>

namespace lumora::db {

namespace {

// The cast is needed because isalnum is undefined for negative values, which bytes above 127 are
// where char is signed.
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True when `text` at `at` holds `word` (any case) as a whole word.
bool wordAt(std::string_view text, std::size_t at, std::string_view word) {
    // Only the text is folded to upper case, so `word` must be passed in capitals. ORDER is not
    // found in REORDER or ORDERS; the start and end of the text count as boundaries.
    if (at + word.size() > text.size() || (at > 0 && isWordChar(text[at - 1])))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    const std::size_t end = at + word.size();
    return end == text.size() || !isWordChar(text[end]);
}

// Where a quoted literal or identifier starting at `at` ends (one past its closing quote).
std::size_t skipQuoted(std::string_view text, std::size_t at) {
    const char quote = text[at];
    std::size_t i = at + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            // A doubled quote is an escaped one: in 'it''s' the scan passes both middle quotes and
            // stops after the last. Without a closing quote the result is text.size(), so the
            // callers' loops still end.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// Keeps a term that already places its NULLs. Otherwise "b DESC" gets NULLS LAST, while "a" and "a
// ASC" get NULLS FIRST, since SQLite sorts NULL as the smallest value.
std::string orderTerm(std::string_view term) {
    std::string out = text::trim(term);
    std::string upper;
    for (char c : out)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find(" NULLS ") != std::string::npos)
        return out;
    const bool descending = upper.size() >= 5 && upper.compare(upper.size() - 5, 5, " DESC") == 0;
    return out + (descending ? " NULLS LAST" : " NULLS FIRST");
}

// SQLite puts NULL before every value; PostgreSQL after. Each ORDER BY term says where.
std::string placeNulls(std::string_view sql) {
    std::string out;
    std::size_t i = 0;
    while (i < sql.size()) {
        if (sql[i] == '\'' || sql[i] == '"') {
            const std::size_t end = skipQuoted(sql, i);
            out.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        if (!wordAt(sql, i, "ORDER")) {
            out += sql[i++];
            continue;
        }
        std::size_t j = i + 5;
        while (j < sql.size() && std::isspace(static_cast<unsigned char>(sql[j])))
            ++j;
        if (!wordAt(sql, j, "BY")) {
            out += sql[i++];
            continue;
        }
        j += 2;
        out.append(sql.substr(i, j - i));
        // The terms run to the enclosing parenthesis, LIMIT, OFFSET or the end.
        std::vector<std::string> terms;
        std::size_t termStart = j;
        int depth = 0;
        std::size_t k = j;
        for (; k < sql.size(); ++k) {
            const char c = sql[k];
            if (c == '\'' || c == '"') {
                // One less than the end, because the loop's ++k then lands just after the closing
                // quote.
                k = skipQuoted(sql, k) - 1;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // At depth 0 this parenthesis closes whatever encloses the ORDER BY, such as a
                // subquery. Deeper ones close a call inside a term, whose commas must not split
                // the term.
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && c == ',') {
                terms.emplace_back(sql.substr(termStart, k - termStart));
                termStart = k + 1;
            } else if (depth == 0 &&
                       (c == ';' || wordAt(sql, k, "LIMIT") || wordAt(sql, k, "OFFSET"))) {
                break;
            }
        }
        terms.emplace_back(sql.substr(termStart, k - termStart));
        out += ' ';
        for (std::size_t t = 0; t < terms.size(); ++t)
            out += (t ? ", " : "") + orderTerm(terms[t]);
        // orderTerm trimmed the space that stood before LIMIT or OFFSET, so one is put back.
        if (k < sql.size() && sql[k] != ')' && sql[k] != ';')
            out += ' ';
        i = k;
    }
    return out;
}

// MIN and MAX with more than one argument are SQLite's scalar forms.
std::string scalarMinMax(std::string_view sql) {
    std::string out;
    for (std::size_t i = 0; i < sql.size();) {
        if (sql[i] == '\'' || sql[i] == '"') {
            const std::size_t end = skipQuoted(sql, i);
            out.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        const bool min = wordAt(sql, i, "MIN");
        if ((!min && !wordAt(sql, i, "MAX")) || i + 3 >= sql.size() || sql[i + 3] != '(') {
            out += sql[i++];
            continue;
        }
        int depth = 0;
        bool several = false;
        // Looks ahead only to find a comma at depth 1: MIN(a, b) has one, MIN(f(a, b)) does not
        // and stays an aggregate.
        for (std::size_t k = i + 3; k < sql.size(); ++k) {
            if (sql[k] == '\'' || sql[k] == '"') {
                k = skipQuoted(sql, k) - 1;
            } else if (sql[k] == '(') {
                ++depth;
            } else if (sql[k] == ')') {
                if (--depth == 0)
                    break;
            } else if (sql[k] == ',' && depth == 1) {
                several = true;
            }
        }
        out += several ? (min ? "LEAST" : "GREATEST") : std::string(sql.substr(i, 3));
        // Only the name is consumed. The arguments go through the same loop, so MIN(MAX(a, b), c)
        // becomes LEAST(GREATEST(a, b), c).
        i += 3;
    }
    return out;
}

} // namespace

PostgresSql toPostgres(std::string_view sqlite) {
    // Compiled once, on the first call. Matching is case-sensitive: statements must write INDEXED
    // BY and COLLATE NOCASE in capitals, instr and json_each in lower case.
    static const std::regex indexedBy(R"(\s+INDEXED BY\s+\w+)");
    static const std::regex nocase(R"(([A-Za-z_][A-Za-z0-9_.]*)\s+COLLATE\s+NOCASE)");
    static const std::regex instr(R"(\binstr\()");
    static const std::regex jsonEach(R"(\bjson_each\()");
    // The word rewrites apply between quoted literals and identifiers, never inside them.
    std::string sql;
    const auto rewriteWords = [&](std::string_view run) {
        std::string part(run);
        part = std::regex_replace(part, indexedBy, "");
        part = std::regex_replace(part, nocase, "nocase($1) COLLATE \"C\"");
        part = std::regex_replace(part, instr, "strpos(");
        part = std::regex_replace(part, jsonEach, "id_list(");
        sql += part;
    };
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < sqlite.size();) {
        if (sqlite[i] != '\'' && sqlite[i] != '"') {
            ++i;
            continue;
        }
        rewriteWords(sqlite.substr(runStart, i - runStart));
        const std::size_t end = skipQuoted(sqlite, i);
        sql.append(sqlite.substr(i, end - i));
        i = runStart = end;
    }
    rewriteWords(sqlite.substr(runStart));
    // Follows the word rewrites, so "name COLLATE NOCASE DESC" arrives as nocase(name) COLLATE "C"
    // DESC, still ends in DESC and gets NULLS LAST.
    sql = placeNulls(scalarMinMax(sql));

    PostgresSql out;
    out.text.reserve(sql.size() + 8);
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = skipQuoted(sql, i);
            out.text.append(sql, i, end - i);
            i = end;
        } else if (c == '?') {
            std::size_t j = i + 1;
            int number = 0;
            while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
                number = number * 10 + (sql[j++] - '0');
            // No digits followed the question mark. In "a = ? AND b = ?1 AND c = ?" the three
            // become $1, $1 and $2, and parameters ends at 2.
            if (j == i + 1)
                number = out.parameters + 1;
            out.parameters = std::max(out.parameters, number);
            out.text += '$' + std::to_string(number);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace lumora::db

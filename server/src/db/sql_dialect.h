#pragma once

#include <string>
#include <string_view>

namespace lumora::db {

struct PostgresSql {
    std::string text;
    // The highest parameter number the statement uses.
    int parameters = 0;
};

// Rewrites a statement written for SQLite into PostgreSQL's dialect:
//   ? and ?N                   →  $N (a bare ? takes the number after the highest so far)
//   x COLLATE NOCASE           →  nocase(x) COLLATE "C"  (ASCII-only folding, byte order)
//   instr(a, b)                →  strpos(a, b)
//   json_each(?)               →  id_list($N)            (a JSON array of ids as rows of value)
//   INDEXED BY name            →  (dropped: the planner chooses)
//   MIN(a, b), MAX(a, b)       →  LEAST(a, b), GREATEST(a, b) (the scalar forms; they differ
//                                 only for NULL arguments, which the statements never pass)
//   ORDER BY a, b DESC         →  ORDER BY a NULLS FIRST, b DESC NULLS LAST (SQLite's places)
// nocase() and id_list() are created by the PostgreSQL migrations. Anything else in a statement
// must already mean the same on both; quoted literals are left alone.
PostgresSql toPostgres(std::string_view sqlite);

} // namespace lumora::db

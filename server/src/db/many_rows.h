#pragma once

#include "db/database.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::db {

// Statements that read or write many rows at once. On a database server every statement is a
// round trip, and a list of 100,000 lines read or written one row a statement spends most of its
// time waiting on the socket. The texts have a fixed shape, so that each is prepared once and
// kept like any other.

// How many values one `IN (...)` list holds.
inline constexpr std::size_t kInListLength = 200;
// How many rows one INSERT writes at most; fewer go as 64, 32, ..., 1 (a handful of texts).
inline constexpr std::size_t kRowsPerInsert = 128;

// `(?,?,...,?)` with `count` parameters.
inline std::string parameterList(std::size_t count) {
    std::string list = "(";
    for (std::size_t i = 0; i < count; ++i)
        list += i ? ",?" : "?";
    return list + ')';
}

// Runs `before (?,...,?) after` for `values`, kInListLength at a time (the last list padded with
// its own first value, which changes nothing for IN), and hands each row to `row`. The order of
// rows holds within one list only. `leading` binds the parameters written before the list.
template <class T, class Leading, class Row>
void selectIn(Connection& db, std::string_view before, std::string_view after,
              const std::vector<T>& values, Leading&& leading, Row&& row) {
    if (values.empty())
        return;
    const std::string sql = std::string(before) + parameterList(kInListLength) + std::string(after);
    for (std::size_t start = 0; start < values.size(); start += kInListLength) {
        Statement statement = db.prepare(sql);
        leading(statement);
        for (std::size_t i = 0; i < kInListLength; ++i)
            statement.bind(values[start + i < values.size() ? start + i : start]);
        while (statement.step())
            row(statement);
    }
}

template <class T, class Row>
void selectIn(Connection& db, std::string_view before, std::string_view after,
              const std::vector<T>& values, Row&& row) {
    selectIn(
        db, before, after, values, [](Statement&) {}, row);
}

// Runs `head VALUES (...),(...) tail` for `rows` rows of `columns` parameters each;
// `bindRow(statement, index)` binds one row's values in order.
template <class BindRow>
void insertRows(Connection& db, std::string_view head, std::string_view tail, std::size_t columns,
                std::size_t rows, BindRow&& bindRow) {
    const std::string row = parameterList(columns);
    std::size_t done = 0;
    for (std::size_t size = kRowsPerInsert; size > 0 && done < rows; size /= 2) {
        if (rows - done < size)
            continue;
        std::string sql = std::string(head) + " VALUES ";
        for (std::size_t i = 0; i < size; ++i)
            sql += (i ? "," : "") + row;
        sql += ' ';
        sql += tail;
        while (rows - done >= size) {
            Statement statement = db.prepare(sql);
            for (std::size_t i = 0; i < size; ++i)
                bindRow(statement, done + i);
            statement.run();
            done += size;
        }
    }
}

} // namespace lumora::db

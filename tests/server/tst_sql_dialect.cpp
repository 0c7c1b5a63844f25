// The statements are written for SQLite; the PostgreSQL connection rewrites the constructs that
// differ. A wrong rewrite changes what a statement means (a parameter bound to the wrong place,
// NULLs sorted to the other end, a literal altered), so each rewrite is checked on its own.
#include "db/sql_dialect.h"

#include <QtTest>

using lumora::db::toPostgres;

// Qt Test runs rewrites() once per row of rewrites_data(), which it finds by the _data suffix, so
// the two names must stay paired.
class TstSqlDialect : public QObject {
    Q_OBJECT

private slots:
    // Column names and types must match the QFETCH calls in rewrites(). Each row streams its
    // values in column order: input, expected text, parameter count.
    void rewrites_data() {
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("postgres");
        QTest::addColumn<int>("parameters");

        QTest::newRow("bare placeholders count up")
            << "SELECT a FROM t WHERE b = ? AND c = ?"
            << "SELECT a FROM t WHERE b = $1 AND c = $2" << 2;
        // SQLite gives a bare ? one more than the highest number assigned so far: after ?2 and ?1
        // that is 3, not 2.
        QTest::newRow("numbered ones keep their number, a bare one follows the highest")
            << "UPDATE t SET a = ?2, b = ?1 WHERE c = ?"
            << "UPDATE t SET a = $2, b = $1 WHERE c = $3" << 3;
        // The count is of distinct parameters, not of occurrences: ?1 appears twice here and
        // yields 1.
        QTest::newRow("a number used twice is one parameter")
            << "SELECT 1 WHERE ?1 = '' OR x = ?1"
            << "SELECT 1 WHERE $1 = '' OR x = $1" << 1;
        // The doubled quote in it''s does not close the literal, so the ? and instr( after it are
        // still quoted text. Only the last ? becomes $1.
        QTest::newRow("quoted text is left alone")
            << "SELECT 'a?b', 'it''s ? instr(' FROM t WHERE \"odd?\" = ?"
            << "SELECT 'a?b', 'it''s ? instr(' FROM t WHERE \"odd?\" = $1" << 1;
        // SQLite sorts NULL below every value while PostgreSQL by default sorts it above, so
        // ascending terms need NULLS FIRST, also where no direction is written.
        QTest::newRow("NOCASE order, NULLs first as in SQLite")
            << "SELECT id FROM s ORDER BY s.name COLLATE NOCASE, s.id"
            << "SELECT id FROM s ORDER BY nocase(s.name) COLLATE \"C\" NULLS FIRST, s.id "
               "NULLS FIRST"
            << 0;
        QTest::newRow("descending terms put NULLs last, up to LIMIT")
            << "SELECT id FROM p ORDER BY p.released_at DESC, p.id ASC LIMIT ? OFFSET ?"
            << "SELECT id FROM p ORDER BY p.released_at DESC NULLS LAST, p.id ASC NULLS FIRST "
               "LIMIT $1 OFFSET $2"
            << 2;
        QTest::newRow("an ORDER BY inside parentheses ends at them")
            << "SELECT x FROM (SELECT x FROM t ORDER BY x DESC LIMIT 3) AS s ORDER BY x"
            << "SELECT x FROM (SELECT x FROM t ORDER BY x DESC NULLS LAST LIMIT 3) AS s ORDER BY "
               "x NULLS FIRST"
            << 0;
        // Only commas outside parentheses separate terms, and the DESC after END belongs to the
        // whole CASE expression.
        QTest::newRow("a CASE term and a comma inside a call stay one term each")
            << "SELECT 1 FROM t ORDER BY CASE WHEN ?1 = 'r' THEN r END DESC, coalesce(a, b), n"
            << "SELECT 1 FROM t ORDER BY CASE WHEN $1 = 'r' THEN r END DESC NULLS LAST, "
               "coalesce(a, b) NULLS FIRST, n NULLS FIRST"
            << 1;
        // Numbering runs on into the subquery: the ? in instr is $1, the one in json_each is $2.
        QTest::newRow("instr, json_each and INDEXED BY")
            << "SELECT c.id FROM cards c INDEXED BY cards_filter WHERE instr(c.colors, ?) > 0 "
               "AND c.id IN (SELECT value FROM json_each(?))"
            << "SELECT c.id FROM cards c WHERE strpos(c.colors, $1) > 0 "
               "AND c.id IN (SELECT value FROM id_list($2))"
            << 2;
        // The number of arguments decides: one leaves the aggregate, two make LEAST or GREATEST.
        // Commas inside f(a, b) and 'x,y' do not count, and the nested one-argument MAX(x) stays.
        QTest::newRow("scalar MIN and MAX, not the aggregates")
            << "SELECT MIN(a), max(b), MIN(foil, ? + (SELECT MAX(x) FROM t)), MAX(f(a, b), 'x,y')"
            << "SELECT MIN(a), max(b), LEAST(foil, $1 + (SELECT MAX(x) FROM t)), "
               "GREATEST(f(a, b), 'x,y')"
            << 1;
        QTest::newRow("a statement without any of them is unchanged")
            << "DELETE FROM tokens WHERE user_id = 7"
            << "DELETE FROM tokens WHERE user_id = 7" << 0;
    }

    void rewrites() {
        QFETCH(QString, sqlite);
        QFETCH(QString, postgres);
        QFETCH(int, parameters);
        const auto out = toPostgres(sqlite.toStdString());
        QCOMPARE(QString::fromStdString(out.text), postgres);
        QCOMPARE(out.parameters, parameters);
    }
};

QTEST_GUILESS_MAIN(TstSqlDialect)
#include "tst_sql_dialect.moc"

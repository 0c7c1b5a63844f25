/*
 * Checks how single JSON values become integers, reals, text, booleans and text lists, and with
 * which message a wrong kind is refused. Each data function fills a table with the input text, the
 * expected value and the expected problem; the test of the same name parses the text, runs one
 * converter and checks either the value or the DecodeError text. An empty problem marks a row that
 * must decode; in the other rows the expected value is a placeholder.
 */
#include "record_types.h"

#include <QTest>

using namespace lumora;
using lumora::testing::parse;

// The typing rules every record field goes through.
class TestJsonFields : public QObject {
    Q_OBJECT

private slots:
    void integers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("problem");

        QTest::newRow("integer") << QByteArray("42") << qint64(42) << QString();
        QTest::newRow("whole real") << QByteArray("3.0") << qint64(3) << QString();
        QTest::newRow("fraction truncated") << QByteArray("2.7") << qint64(2) << QString();
        QTest::newRow("negative toward zero") << QByteArray("-2.7") << qint64(-2) << QString();
        QTest::newRow("exponent") << QByteArray("1.2e3") << qint64(1200) << QString();
        QTest::newRow("int64 max")
            << QByteArray("9223372036854775807") << std::numeric_limits<qint64>::max() << QString();
        QTest::newRow("int64 min") << QByteArray("-9223372036854775808")
                                   << std::numeric_limits<qint64>::min() << QString();
        // Doubles just below 2^63 are 1024 apart, so this one, 2^63 - 1024, is the last that fits.
        QTest::newRow("largest real below 2^63")
            << QByteArray("9223372036854774784.0") << qint64(9223372036854774784LL) << QString();
        // -2^63 is a valid qint64 and exact as a double, so the lower bound is inclusive, while
        // 2^63 at the upper end is already out of range.
        QTest::newRow("real -2^63") << QByteArray("-9223372036854775808.0")
                                    << std::numeric_limits<qint64>::min() << QString();
        // One more than the int64 maximum: it must be refused, not wrapped round to a negative
        // number.
        QTest::newRow("unsigned above int64")
            << QByteArray("9223372036854775808") << qint64(0) << "integer out of range";
        QTest::newRow("real 2^63")
            << QByteArray("9223372036854775808.0") << qint64(0) << "integer out of range";
        QTest::newRow("huge real") << QByteArray("1e300") << qint64(0) << "integer out of range";
        QTest::newRow("huge negative real")
            << QByteArray("-1e300") << qint64(0) << "integer out of range";
        QTest::newRow("numeric text") << QByteArray(R"("3")") << qint64(0) << "expected an integer";
        QTest::newRow("boolean") << QByteArray("true") << qint64(0) << "expected an integer";
        QTest::newRow("null") << QByteArray("null") << qint64(0) << "expected an integer";
    }
    void integers() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        QFETCH(QString, problem);
        try {
            const qint64 decoded = json::toInt(parse(value));
            // Reached when toInt did not throw, so a row that expects a problem fails here.
            QVERIFY2(problem.isEmpty(), "decoding should have failed");
            QCOMPARE(decoded, expected);
        } catch (const DecodeError& error) {
            QCOMPARE(error.text(), problem);
        }
    }

    void otherKinds_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("problem");

        QTest::newRow("real from integer")
            << QByteArray("real") << QByteArray("3") << QVariant(3.0) << QString();
        // 2^64 - 1 has no exact double: the input and the literal both round to 2^64, so they
        // compare equal.
        QTest::newRow("real from unsigned")
            << QByteArray("real") << QByteArray("18446744073709551615")
            << QVariant(18446744073709551615.0) << QString();
        QTest::newRow("real from text")
            << QByteArray("real") << QByteArray(R"("1.5")") << QVariant() << "expected a real";
        QTest::newRow("text utf-8") << QByteArray("text") << QByteArray(R"("Æther € 😀")")
                                    << QVariant(QStringLiteral("Æther € 😀")) << QString();
        QTest::newRow("text from number")
            << QByteArray("text") << QByteArray("3") << QVariant() << "expected text";
        QTest::newRow("boolean") << QByteArray("bool") << QByteArray("false") << QVariant(false)
                                 << QString();
        QTest::newRow("boolean from 1")
            << QByteArray("bool") << QByteArray("1") << QVariant() << "expected a boolean";
        QTest::newRow("boolean from text")
            << QByteArray("bool") << QByteArray(R"("true")") << QVariant() << "expected a boolean";
        QTest::newRow("text list") << QByteArray("texts") << QByteArray(R"(["W","U"])")
                                   << QVariant(QStringList{"W", "U"}) << QString();
        // The index is zero-based, so the number 2 is at [1]. One bad element fails the whole
        // list.
        QTest::newRow("text list with a number") << QByteArray("texts") << QByteArray(R"(["W",2])")
                                                 << QVariant() << "[1]: expected text";
        QTest::newRow("text list from text")
            << QByteArray("texts") << QByteArray(R"("WU")") << QVariant() << "expected a list";
    }
    void otherKinds() {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, value);
        QFETCH(QVariant, expected);
        QFETCH(QString, problem);
        // Parsed outside the try, so the catch below sees the converter's errors and none from
        // parsing.
        const json::Json parsed = parse(value);
        try {
            // QVariant lets one column hold four result types. A kind other than real, text or
            // bool is decoded as a text list.
            QVariant decoded;
            if (kind == "real")
                decoded = json::toReal(parsed);
            else if (kind == "text")
                decoded = json::toText(parsed);
            else if (kind == "bool")
                decoded = json::toBool(parsed);
            else
                decoded = json::toTextList(parsed);
            QVERIFY2(problem.isEmpty(), "decoding should have failed");
            QCOMPARE(decoded, expected);
        } catch (const DecodeError& error) {
            QCOMPARE(error.text(), problem);
        }
    }
};

// Runs under QCoreApplication, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestJsonFields)
#include "tst_json_fields.moc"

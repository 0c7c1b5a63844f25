/*
 * Runs the three sign-in form validators over a table of inputs. The rules_data() rows give a rule
 * name, the typed text and the expected message, and rules() sends the text to the matching
 * validator and compares the answer. An empty expected message means the text is accepted.
 */
#include "features/auth/presentation/screens/auth_validators.h"

#include <QTest>

using namespace lumora;

class TestAuthValidators : public QObject {
    Q_OBJECT

private slots:
    void rules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        QTest::newRow("name empty") << "name"
                                    << ""
                                    << "Champ requis";
        // The name rule refuses an empty text but does not trim first, so three blanks count as a
        // name.
        QTest::newRow("name of blanks passes") << "name"
                                               << "   "
                                               << "";
        QTest::newRow("name") << "name"
                              << "Ana"
                              << "";
        QTest::newRow("email without @") << "email"
                                         << "ana.example.org"
                                         << "Email invalide";
        QTest::newRow("email empty") << "email"
                                     << ""
                                     << "Email invalide";
        // With the next row, this pins how loose the rule is: an @ anywhere is enough, with
        // nothing required before or after it.
        QTest::newRow("email letter then @") << "email"
                                             << "a@"
                                             << "";
        QTest::newRow("email @ alone") << "email"
                                       << "@"
                                       << "";
        QTest::newRow("email with blanks") << "email"
                                           << "  a@b  "
                                           << "";
        QTest::newRow("password 7") << "password"
                                    << "1234567"
                                    << "Min. 8 caractères";
        // Eight is the first length accepted, and the seven characters above are the last refused.
        QTest::newRow("password 8") << "password"
                                    << "12345678"
                                    << "";
        QTest::newRow("password empty") << "password"
                                        << ""
                                        << "Min. 8 caractères";
        // Blanks count: the password is checked (and sent) exactly as typed.
        QTest::newRow("password 6 plus blanks") << "password"
                                                << " 123456 "
                                                << "";
        // Seven letters that take 14 bytes in UTF-8: the length must be counted in characters,
        // since a byte count would accept them.
        QTest::newRow("password 7 accented") << "password"
                                             << "éèàùçôî"
                                             << "Min. 8 caractères";
    }

    void rules() {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A rule name other than "name" or "email" falls through to the password check, so a
        // misspelt name in a row tests the wrong validator without any warning.
        const QString actual = rule == "name"    ? validators::requiredName(text)
                               : rule == "email" ? validators::email(text)
                                                 : validators::passwordLength(text);
        QCOMPARE(actual, message);
    }
};

QTEST_GUILESS_MAIN(TestAuthValidators)
#include "tst_auth_validators.moc"

// What the importer reads from a file before anything is matched: the vocabularies of the
// trackers' columns, the shapes their CSV files come in (separators, encodings, line ends, short
// rows, split counts, decorated names), and the faults each is refused with, on its line.
#include "importing/card_lines.h"

#include <QtTest>

using namespace lumora::importing;

namespace {

// A missing value shows as "-" and an empty one as nothing, so a row can tell the two apart.
QString show(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QStringLiteral("-");
}

QString finishName(Finish finish) {
    return finish == Finish::Foil ? "foil" : finish == Finish::Etched ? "etched" : "nonfoil";
}

// One line read, in a form a table row can say: name|quantity|set|number|finish|condition|
// language|price currency|line.
QString summary(const CardLine& line) {
    // The first of the three that is set wins: the code, then the name, then the value that may be
    // either. The text does not say which field it came from, so a row checks what was read and
    // not how it was classed.
    const std::optional<std::string> set = line.setCode   ? line.setCode
                                           : line.setName ? line.setName
                                                          : line.setCodeOrName;
    // QString::number drops trailing zeros, so a price written 1.50 must be expected as 1.5.
    return QStringList{QString::fromStdString(line.name),
                       QString::number(line.quantity),
                       show(set),
                       show(line.collectorNumber),
                       finishName(line.finish),
                       show(line.condition),
                       show(line.language),
                       line.purchasePrice ? QString::number(*line.purchasePrice) + " " +
                                                show(line.purchaseCurrency)
                                          : "-",
                       QString::number(line.lineNumber)}
        .join('|');
}

} // namespace

// Qt calls the slot ending in _data first, then runs the slot of the same name once for each row.
// The files are byte arrays and not strings, because some rows hold bytes that are not valid
// UTF-8.
class TestImportReading : public QObject {
    Q_OBJECT

private slots:
    void vocabularies() {
        // Case, spaces and underscores make no difference, and several words share a grade: EX and
        // SP are both excellent, while LP is light_played. Digits count as grades too: 1 is mint,
        // 3 excellent, 7 poor.
        const std::pair<std::string, std::string> conditions[] = {
            {"NM", "near_mint"},
            {"Near Mint", "near_mint"},
            {"NearMint", "near_mint"},
            {"near_mint", "near_mint"},
            {"M", "mint"},
            {"EX", "excellent"},
            {"SP", "excellent"},
            {"LP", "light_played"},
            {"Lightly Played", "light_played"},
            {"MP", "played"},
            {"PL", "played"},
            {"HP", "poor"},
            {"DMG", "poor"},
            {"1", "mint"},
            {"3", "excellent"},
            {"7", "poor"}};
        // An unrecognised word becomes "-", which equals none of the expected values, so the
        // comparison fails and shows it.
        for (const auto& [word, expected] : conditions)
            QCOMPARE(conditionOf(word).value_or("-"), expected);
        // An unknown word gives no value rather than a default grade.
        QVERIFY(!conditionOf("Shiny"));

        // English names, a native name, codes and regional tags all lead to one short code. The
        // region matters for Chinese, where zh-TW gives zht, and is dropped for pt-BR, which gives
        // pt.
        const std::pair<std::string, std::string> languages[] = {
            {"English", "en"}, {"EN", "en"},    {"german", "de"},    {"Français", "fr"},
            {"jp", "ja"},      {"KO", "ko"},    {"Russian", "ru"},   {"Chinese Simplified", "zhs"},
            {"zh-TW", "zht"},  {"pt-BR", "pt"}, {"Phyrexian", "ph"}, {"Spanish", "es"}};
        for (const auto& [word, expected] : languages)
            QCOMPARE(languageOf(word).value_or("-"), expected);
        QVERIFY(!languageOf("Klingon"));

        // The same column may hold a word, a yes/no flag or nothing; an empty cell means nonfoil.
        const std::pair<std::string, Finish> finishes[] = {
            {"foil", Finish::Foil},      {"Foil", Finish::Foil}, {"1", Finish::Foil},
            {"true", Finish::Foil},      {"Yes", Finish::Foil},  {"Etched", Finish::Etched},
            {"Normal", Finish::Nonfoil}, {"", Finish::Nonfoil},  {"false", Finish::Nonfoil}};
        for (const auto& [word, expected] : finishes)
            QCOMPARE(finishName(finishOf(word).value_or(Finish::Nonfoil)), finishName(expected));

        // The fallback of -1 is no quantity a file can give, so text that could not be read cannot
        // pass for a number.
        QCOMPARE(quantityOf("2x").value_or(-1), 2);
        QCOMPARE(quantityOf("x3").value_or(-1), 3);
        QCOMPARE(quantityOf(" 4 ").value_or(-1), 4);
        // Exponents and fractions are refused rather than cut short: 1e9 must not become 1, nor
        // 2.5 become 2. An empty cell is no quantity either.
        for (const char* bad : {"two", "1e9", "", "2.5"})
            QVERIFY2(!quantityOf(bad), bad);

        // When both separators appear, the last one marks the decimals: 1.234,56 and 1,234.56 are
        // both 1234.56. A lone comma before two digits is a decimal comma, so 0,18 is 0.18. The
        // currency comes from a sign on either side or from a code after the amount, and stays
        // unset when neither is written.
        const std::tuple<std::string, double, std::string> prices[] = {
            {"0.18", 0.18, "-"},        {"€ 1,77", 1.77, "EUR"},
            {"$0.48", 0.48, "USD"},     {"1.234,56 €", 1234.56, "EUR"},
            {"1,234.56", 1234.56, "-"}, {"0,18", 0.18, "-"},
            {"2 EUR", 2.0, "EUR"}};
        for (const auto& [written, amount, currency] : prices) {
            const auto price = priceOf(written);
            // Must come before the two comparisons: it returns when there is no price, which they
            // would otherwise dereference.
            QVERIFY2(price, written.c_str());
            QCOMPARE(price->amount, amount);
            QCOMPARE(price->currency.value_or("-"), currency);
        }
        for (const char* bad : {"-1", "abc", "", "1,2,3x"})
            QVERIFY2(!priceOf(bad), bad);
    }

    void shapesOfTheFiles_data() {
        // The names and types here must match the QFETCH lines of shapesOfTheFiles, and each row
        // streams its values in this order.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("semicolons, any order")
            << QByteArray("Language;Qty;Set code;Name;Condition\n"
                          "German;2;MID;Ambitious Farmhand;Lightly Played\n")
            << QStringList{"Ambitious Farmhand|2|mid|-|nonfoil|light_played|de|-|2"};
        // The last row ends in an empty Foil cell with no line end after it, and must still be
        // read. The carriage return must not stick to "foil", or the finish would not be
        // recognised.
        QTest::newRow("tabs, CRLF, no final line end")
            << QByteArray("Count\tName\tFoil\r\n1\tAnnul\tfoil\r\n3\tIsland\t")
            << QStringList{"Annul|1|-|-|foil|-|-|-|2", "Island|3|-|-|nonfoil|-|-|-|3"};
        QTest::newRow("sep= line, byte-order mark")
            << QByteArray("\xEF\xBB\xBF\"sep=;\"\nCount;Name\n1;Annul\n")
            << QStringList{"Annul|1|-|-|nonfoil|-|-|-|3"};
        // Cells the row does not reach are read as not given, and the row is not skipped.
        QTest::newRow("rows shorter than the header")
            << QByteArray("Name,Count,Set,Number,Condition\nAnnul,2\n")
            << QStringList{"Annul|2|-|-|nonfoil|-|-|-|2"};
        // Only the part before the slash is the collector number: 42/285 gives 42. An edition's
        // name keeps its capitals, unlike a set code.
        QTest::newRow("QuantityX and an edition's name")
            << QByteArray("QuantityX,Name,Edition,Collector Number\n2x,Annul,Kaldheim,42/285\n")
            << QStringList{"Annul|2|Kaldheim|42|nonfoil|-|-|-|2"};
        // One row can give two lines, one for each finish, both with the row's line number: 2 and
        // 1 become two nonfoil and one foil. Island's empty regular count gives no nonfoil line
        // and is no fault.
        QTest::newRow("regular and foil counts")
            << QByteArray("Name,Regular Qty,Foil Qty\nAnnul,2,1\nIsland,,3\n")
            << QStringList{"Annul|2|-|-|nonfoil|-|-|-|2", "Annul|1|-|-|foil|-|-|-|2",
                           "Island|3|-|-|foil|-|-|-|3"};
        // The plain name wins over the decorated one when the file has both. The Printing column
        // holds the finish here, not a set.
        QTest::newRow("decorated name beside a plain one")
            << QByteArray("Quantity,Name,Simple Name,Printing\n1,Annul (Showcase),Annul,Foil\n")
            << QStringList{"Annul|1|-|-|foil|-|-|-|2"};
        // Without a finish column the suffix sets the finish, and it is cut from the name so that
        // the name can still be matched.
        QTest::newRow("finish in the name")
            << QByteArray("Count,Name\n1,Annul - Foil\n1,Annul - Etched\n")
            << QStringList{"Annul|1|-|-|foil|-|-|-|2", "Annul|1|-|-|etched|-|-|-|3"};
        // The first amount is quoted because its decimal comma is also the separator. On the
        // second row the currency cell is empty, and the sign in the price supplies EUR.
        QTest::newRow("prices and their currency")
            << QByteArray(
                   "Count,Name,Purchase price,Purchase price currency\n1,Annul,\"0,25\",USD\n"
                   "1,Island,€ 1.50,\n")
            << QStringList{"Annul|1|-|-|nonfoil|-|-|0.25 USD|2",
                           "Island|1|-|-|nonfoil|-|-|1.5 EUR|3"};
        // The literal is split after \xE7 because a hexadecimal escape takes in every hex digit
        // that follows, and the "a" of "ais" is one.
        QTest::newRow("Windows-1252") << QByteArray("Count;Name;Language\r\n1;Nazg\xFBl;Fran\xE7"
                                                    "ais\r\n")
                                      << QStringList{"Nazgûl|1|-|-|nonfoil|-|fr|-|2"};
        // A file with a header and no cards is a known format with nothing in it: no line, no
        // skipped entry and no refusal.
        QTest::newRow("the header is no skipped line")
            << QByteArray("Count,Name\n") << QStringList{};
    }
    void shapesOfTheFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        const ParsedList list = parseList(file.toStdString());
        QVERIFY(!list.unknownFormat);
        // The description can be evaluated even when the check holds, so skipped[0] may be read
        // only if the list has an entry.
        QVERIFY2(list.skipped.empty(), list.skipped.empty() ? "" : list.skipped[0].reason.c_str());
        QStringList read;
        for (const CardLine& line : list.lines)
            read << summary(line);
        QCOMPARE(read, lines);
    }

    // Each fault skips its own line, says which, and lets the others through.
    void faultsNameTheirLine_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("line");
        const QByteArray header = "Count,Name\n1,Annul\n";
        QTest::newRow("zero") << header + "0,Island\n"
                              << "Quantité invalide : 0" << 3;
        QTest::newRow("negative") << header + "-3,Island\n"
                                  << "Quantité invalide : -3" << 3;
        QTest::newRow("a billion") << header + "1e9,Island\n"
                                   << "Quantité invalide : 1e9" << 3;
        QTest::newRow("in words") << header + "two,Island\n"
                                  << "Quantité invalide : two" << 3;
        QTest::newRow("no name") << header + "2,\n"
                                 << "Nom de carte manquant" << 3;
        QTest::newRow("invalid UTF-8 in a UTF-8 file")
            << QByteArray("Count,Name\n1,Nazgûl\n1,Isl\xFF"
                          "and\n")
            << "Texte mal encodé (UTF-8 invalide)" << 3;
        QTest::newRow("a quote never closed")
            << header + "2,\"Island\n3,Annul\n"
            << "Guillemet jamais refermé : le reste du fichier est ignoré" << 3;
        // 1 << 20 is 1,048,576 characters, far over the limit of 4096 that the message states.
        QTest::newRow("a line of a megabyte") << header + "1," + QByteArray(1 << 20, 'a') + "\n"
                                              << "Ligne trop longue (plus de 4096 caractères)" << 3;
    }
    void faultsNameTheirLine() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        QFETCH(int, line);
        const ParsedList list = parseList(file.toStdString());
        QCOMPARE(list.lines.size(), std::size_t(1));
        // Checked before skipped[0] is read below; QCOMPARE returns if the size differs.
        QCOMPARE(list.skipped.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(list.skipped[0].reason), reason);
        QCOMPARE(list.skipped[0].lineNumber, std::size_t(line));
    }

    // Deck files of the deck sites and desktop tools, read as their cards (name|count|set|
    // number|section|Magic Online id|line) and the deck's name when the file gives one.
    void deckFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        // CatID is kept as the Magic Online id, and Sideboard="true" sends the card to the side.
        // NetDeckID is passed over without a fault, and the null name means the file gives none.
        QTest::newRow(".dek")
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<Deck xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
                   "  <NetDeckID>0</NetDeckID>\n"
                   "  <Cards CatID=\"68193\" Quantity=\"4\" Sideboard=\"false\" Name=\"Invoke the "
                   "Divine\" />\n"
                   "  <Cards CatID=\"87409\" Quantity=\"2\" Sideboard=\"true\" Name=\"Annul\" />\n"
                   "</Deck>\n")
            << QStringList{"Invoke the Divine|4|-|-|main|68193|4", "Annul|2|-|-|side|87409|5"}
            << QString();
        // Cards in the tokens zone are left out without a skipped entry, since they are not part
        // of the deck. The numeric reference &#251; is decoded to û.
        QTest::newRow(".cod")
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cockatrice_deck version=\"1\">\n"
                   "<deckname>Brûlure</deckname>\n<zone name=\"main\">\n"
                   "<card number=\"4\" name=\"Lightning Bolt\"/>\n<card number=\"1\" "
                   "name=\"Nazg&#251;l\"/>\n"
                   "</zone>\n<zone name=\"side\">\n<card number=\"2\" name=\"Annul\"/>\n</zone>\n"
                   "<zone name=\"tokens\">\n<card number=\"1\" name=\"Soldier\"/>\n</zone>\n"
                   "</cockatrice_deck>\n")
            << QStringList{"Lightning Bolt|4|-|-|main|-|5", "Nazgûl|1|-|-|main|-|6",
                           "Annul|2|-|-|side|-|9"}
            << "Brûlure";
        // The field after the second bar is not taken as a collector number, so the number stays
        // unset although the file says 1.
        QTest::newRow(".dck") << QByteArray("[metadata]\nName=Burn\n[Main]\n4 Lightning "
                                            "Bolt|M10|1\n[Sideboard]\n2 Annul|KHM|1\n")
                              << QStringList{"Lightning Bolt|4|m10|-|main|-|4",
                                             "Annul|2|khm|-|side|-|6"}
                              << "Burn";
        // The bars alone are enough to recognise the form; without a heading the cards go to the
        // main deck.
        QTest::newRow(".dck without sections")
            << QByteArray("4 Lightning Bolt|M10|1\n")
            << QStringList{"Lightning Bolt|4|m10|-|main|-|1"} << QString();
        // The headings decide the section, so the blank lines between blocks do not start a
        // sideboard. A companion is counted in the sideboard, and the name comes from the About
        // block.
        QTest::newRow("About block and headings")
            << QByteArray("About\nName Burn\n\nCommander\n1 Annul (KHM) 42\n\nDeck\n4 Lightning "
                          "Bolt (M10) 146\n\nCompanion\n1 Island\nMaybeboard\n1 Island\n")
            << QStringList{"Annul|1|khm|42|commander|-|5", "Lightning Bolt|4|m10|146|main|-|8",
                           "Island|1|-|-|side|-|11", "Island|1|-|-|maybe|-|13"}
            << "Burn";
        // The brackets may stand before or after the name, with # or : before the number, or hold
        // the set alone.
        QTest::newRow("[SET#123] forms")
            << QByteArray("4 [M10#146] Lightning Bolt\n1 Annul [KHM:42]\n2 Island [KHM]\n")
            << QStringList{"Lightning Bolt|4|m10|146|main|-|1", "Annul|1|khm|42|main|-|2",
                           "Island|2|khm|-|main|-|3"}
            << QString();
        // With no heading in the file, the blank line is what separates the main deck from the
        // sideboard.
        QTest::newRow("a blank line before the sideboard")
            << QByteArray("4 Lightning Bolt\n\n2 Annul\n")
            << QStringList{"Lightning Bolt|4|-|-|main|-|1", "Annul|2|-|-|side|-|3"} << QString();
    }
    void deckFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        const ParsedList list = parseList(file.toStdString());
        QVERIFY2(!list.unknownFormat, list.unknownFormat.value_or("").c_str());
        QVERIFY2(list.skipped.empty(), list.skipped.empty() ? "" : list.skipped[0].reason.c_str());
        QStringList read;
        for (const CardLine& line : list.lines) {
            // Any section but the three named shows as "main".
            const char* section = line.section == Section::Sideboard   ? "side"
                                  : line.section == Section::Commander ? "commander"
                                  : line.section == Section::Maybe     ? "maybe"
                                                                       : "main";
            read << QStringList{QString::fromStdString(line.name),
                                QString::number(line.quantity),
                                show(line.setCode),
                                show(line.collectorNumber),
                                section,
                                line.ids.mtgo ? QString::number(*line.ids.mtgo) : "-",
                                QString::number(line.lineNumber)}
                        .join('|');
        }
        QCOMPARE(read, lines);
        // A row's empty name stands for no name in the file, which show() writes as "-".
        QCOMPARE(show(list.deckName), name.isEmpty() ? QString("-") : name);
    }

    // XML is read without a DOCTYPE and with no entity but the five of XML: anything else is
    // refused with its line, never expanded.
    void xmlThatCouldExpandIsRefused_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("DOCTYPE")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\">]>\n<Deck>"
                          "<Cards CatID=\"1\" Quantity=\"1\" Name=\"&lol;\"/></Deck>")
            << "Déclaration XML refusée (DOCTYPE ou entité) (ligne 2)";
        // Nothing in this file declares the entity, and it is refused by name. Numeric references
        // are another matter: the .cod row above has one decoded.
        QTest::newRow("an outside entity")
            << QByteArray("<Deck>\n<Cards Quantity=\"1\" Name=\"&xxe;\"/>\n</Deck>")
            << "Entité XML refusée « &xxe; » (ligne 2)";
        QTest::newRow("a tag never closed") << QByteArray("<Deck>\n<Cards Quantity=\"1\"")
                                            << "Balise XML jamais refermée (ligne 2)";
    }
    void xmlThatCouldExpandIsRefused() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        const ParsedList list = parseList(file.toStdString());
        // The whole file is refused, not a single line, so the reason is in unknownFormat and not
        // among the skipped lines.
        QVERIFY(list.lines.empty());
        QCOMPARE(QString::fromStdString(list.unknownFormat.value_or("")), message);
    }

    void tooManyColumnsIsNoFormat() {
        QByteArray header = "Count,Name";
        // With Count and Name this makes 10002 columns, the number the message must give beside
        // the limit of 200.
        for (int i = 0; i < 10000; ++i)
            header += ",c" + QByteArray::number(i);
        const ParsedList list = parseList((header + "\n1,Annul\n").toStdString());
        // Count and Name are there to be recognised, yet nothing is read: too wide a header
        // refuses the file outright.
        QVERIFY(list.lines.empty());
        QCOMPARE(list.unknownFormat.value_or(""), "Trop de colonnes (10002, au plus 200)");
    }
};

QTEST_GUILESS_MAIN(TestImportReading)
#include "tst_import_reading.moc"

/*
 * Sends card lists to a running server's import route and checks both the answer and what the
 * account owns afterwards. The test functions share one server process, but each registers an
 * account of its own, so what one imports does not show in another's counts. Results are read back
 * through the export, a card lookup or the statistics, which catches an answer that claims more
 * than was written. Where a function has a data twin, QtTest runs it once per row, with a new
 * account for each. The expected set codes, numbers and prices come from the test catalogue and
 * have to change with it.
 */
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QtTest>

using namespace lumora::test;

class TestServerImport : public QObject {
    Q_OBJECT

private slots:
    // If the server does not start, QtTest leaves out the test functions, so they use m_server
    // without a check.
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // Every sample of the formats collectors paste or upload, and the export line it yields.
    void importsEveryKnownFormat_data() {
        // The last column is the one line the export must hold: name, set, number, copies, finish
        // and a price. That price does not come from the pasted text, where the Moxfield row says
        // 0.18 and the export 0.30, and it does not grow with the copies: four or six Lightning
        // Bolts both show 1.50.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("imported");
        QTest::addColumn<QString>("exported");

        // Each field is quoted, numbers too, and the purchase price has a column that must not be
        // taken for the quantity.
        QTest::newRow("Moxfield")
            << R"("Count","Tradelist Count","Name","Edition","Condition","Language","Foil","Tags","Last Modified","Collector Number","Alter","Proxy","Purchase Price"
"1","1","Abraded Bluffs","otj","Near Mint","English","foil","","2024-07-18 11:25:11.193000","251","False","False","0.18")"
            << 1 << "Abraded Bluffs,otj,251,1,foil,0.30";
        // The table has two counts, 2 copies and 1 for trade; only the first is imported, hence 2
        // and not 3. The edition stands there both as a name and as a code.
        QTest::newRow("Deckbox")
            << R"(Count,Tradelist Count,Name,Edition,Edition Code,Card Number,Condition,Language,Foil,Signed,Artist Proof,Altered Art,Misprint,Promo,Textless,Printing Id,Printing Note,Tags,My Price
2,1,Ambitious Farmhand // Seasoned Cathar,Innistrad: Midnight Hunt,MID,2,Near Mint,German,foil,,,,,,,59901,,"",$0.00)"
            << 2 << "Ambitious Farmhand // Seasoned Cathar,mid,2,2,foil,0.18";
        // With no code column, the set has to be found from its full name. The empty Foil field
        // gives the plain finish, at 0.15 where the foil above shows 0.18.
        QTest::newRow("Deckbox, older columns")
            << R"(Count,Tradelist Count,Name,Edition,Card Number,Condition,Language,Foil,Signed,Artist Proof,Altered Art,Misprint,Promo,Textless,My Price
2,1,Ambitious Farmhand // Seasoned Cathar,Innistrad: Midnight Hunt,2,Near Mint,German,,,,,,,,$0.00)"
            << 2 << "Ambitious Farmhand // Seasoned Cathar,mid,2,2,,0.15";
        // The quantity is the ninth column here and the first in the tables above, so columns have
        // to be found by their heading, not their place.
        QTest::newRow("ManaBox")
            << R"(Binder Name,Binder Type,Name,Set code,Set name,Collector number,Foil,Rarity,Quantity,ManaBox ID,Scryfall ID,Purchase price,Misprint,Altered,Condition,Language,Purchase price currency
Import,binder,Eyes of Gitaxias,MOM,March of the Machine,57,foil,common,1,81446,c4303347-3fbd-4bbd-ab3f-e7ddbe0e0a9d,0.25,false,false,near_mint,en,USD)"
            << 1 << "Eyes of Gitaxias,mom,57,1,foil,0.40";
        // The finish is a word in its own column; an etched card comes out of the export as foil.
        QTest::newRow("Archidekt")
            << R"(Quantity,Name,Finish,Condition,Date Added,Language,Purchase Price,Tags,Edition Name,Edition Code,Multiverse Id,Scryfall ID,Collector Number
1,Demonic Tutor,Etched,NM,2026-05-15,EN,,,Commander Masters,cmm,626364,89153e75-2333-42e8-bc28-1b3d1e4726dd,509)"
            << 1 << "Demonic Tutor,cmm,509,1,foil,95.00";
        // The first line only names the separator, so the headings are on the second. Foil is
        // given under Printing, a heading that elsewhere could suggest the set or number.
        QTest::newRow("Dragon Shield") << R"("sep=,"
Folder Name,Quantity,Trade Quantity,Card Name,Set Code,Set Name,Card Number,Condition,Printing,Language,Price Bought,Date Bought,LOW,MID,MARKET
Test,1,1,Demonic Tutor,CMM,Commander Masters,509,NearMint,Foil,English,0.00,2026-05-15,80.00,128.55,79.03)"
                                       << 1 << "Demonic Tutor,cmm,509,1,foil,95.00";
        // Printing says Normal here, which must give an empty finish rather than foil.
        QTest::newRow("TCGplayer")
            << R"(Quantity,Name,Simple Name,Set,Card Number,Set Code,Printing,Condition,Language,Rarity,Product ID,SKU
1,Abandon Hope,Abandon Hope,Tempest,107,TMP,Normal,Near Mint,English,Uncommon,5451,18962)"
            << 1 << "Abandon Hope,tmp,107,1,,0.40";
        // A plain list has no headings: the count leads, and the set in brackets and the number
        // close the line.
        QTest::newRow("Arena") << "4 Lightning Bolt (M10) 146" << 4
                               << "Lightning Bolt,m10,146,4,,1.50";
        // The F after the number marks a foil and is not part of the number. The comma in the name
        // makes the export put it in quotes.
        QTest::newRow("Arena foil F") << "1 Ezio, Blade of Vengeance (ACR) 275 F" << 1
                                      << "\"Ezio, Blade of Vengeance\",acr,275,1,foil,3.00";
        QTest::newRow("Arena foil *F*") << "1 Ezio, Blade of Vengeance (ACR) 275 *F*" << 1
                                        << "\"Ezio, Blade of Vengeance\",acr,275,1,foil,3.00";
        // The section headings are neither imported nor reported as skipped, although a bare name
        // on a line is a valid entry. Both sections feed the same printing: 4 + 2 = 6 copies on
        // one export line.
        QTest::newRow("Arena sections")
            << "Deck\n4 Lightning Bolt (M10) 146\n\nSideboard\n2 Lightning Bolt (M10) 146" << 6
            << "Lightning Bolt,m10,146,6,,1.50";
        // Two slashes at the start of a line make a comment, dropped without a skipped entry;
        // inside a line they part the faces of a card. With no set given, the server chooses the
        // printing.
        QTest::newRow("MTGO") << "4 Lightning Bolt\n// a comment\n\n2 Lightning Bolt" << 6
                              << "Lightning Bolt,m10,146,6,,1.50";
        QTest::newRow("4x") << "4x Lightning Bolt" << 4 << "Lightning Bolt,m10,146,4,,1.50";
        QTest::newRow("x4") << "x4 Lightning Bolt" << 4 << "Lightning Bolt,m10,146,4,,1.50";
        QTest::newRow("[4]") << "[4] Lightning Bolt" << 4 << "Lightning Bolt,m10,146,4,,1.50";
        // The sideboard mark comes before the count and must not hide it: the row expects 2
        // copies, not 1.
        QTest::newRow("SB:") << "SB: 2 Lightning Bolt" << 2 << "Lightning Bolt,m10,146,2,,1.50";
        // A line without a count stands for one copy.
        QTest::newRow("bare name") << "Lightning Bolt" << 1 << "Lightning Bolt,m10,146,1,,1.50";
        QTest::newRow("other case") << "lightning BOLT" << 1 << "Lightning Bolt,m10,146,1,,1.50";
        QTest::newRow("name with comma") << "2x Ragavan, Nimble Pilferer" << 2
                                         << "\"Ragavan, Nimble Pilferer\",mh2,138,2,,45.00";
        // The front face alone is enough to find the card, and the export then writes the full
        // name with both faces.
        QTest::newRow("double-faced, front face")
            << "Ambitious Farmhand" << 1 << "Ambitious Farmhand // Seasoned Cathar,mid,2,1,,0.15";
        // One slash with no blanks around it is read like the double slash the export writes.
        QTest::newRow("double-faced, slash")
            << "Ambitious Farmhand/Seasoned Cathar" << 1
            << "Ambitious Farmhand // Seasoned Cathar,mid,2,1,,0.15";
    }
    void importsEveryKnownFormat() {
        QFETCH(QString, text);
        QFETCH(int, imported);
        QFETCH(QString, exported);
        ApiClient api(m_server->port());
        // The counter gives each row a new address, since all rows register with the same server.
        QVERIFY(!api.registerUser("Import", "import-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const Answer answer = api.post("/collection/import", {{"text", text.toStdString()}});
        QCOMPARE(answer.status, 200);
        // Nothing may be skipped, so a heading, comment or blank line wrongly read as a card would
        // fail here even if the good lines were imported.
        QVERIFY2(answer.body["skipped"].empty(), answer.text.c_str());
        QCOMPARE(answer.body["imported"].get<int>(), imported);
        // The whole export is compared, so a stray second printing fails the test as much as a
        // wrong one.
        QCOMPARE(exportLines(api), std::vector<std::string>{exported.toStdString()});
    }

    // Every printing of the catalogue, written as the catalogue names it (reversible cards are
    // "X // X"), with its set and number, is previewed as that printing and imports (a list long
    // enough that the server reads and writes it many rows a statement).
    void everyCataloguePrintingImportsUnderItsName() {
        QFile file(QString(LUMORA_CATALOGUE_DIR) + "/cards.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const json catalogue = json::parse(file.readAll().toStdString());
        std::string text;
        int lines = 0;
        // One line per printing, in the catalogue's order, such as "1 Lightning Bolt (m10) 146".
        // The loop over the preview relies on that order to pair line i with entry i.
        for (const json& printing : catalogue) {
            text += "1 " + printing["name"].get<std::string>() + " (" +
                    printing["set"].get<std::string>() + ") " +
                    printing["collector_number"].get<std::string>() + "\n";
            ++lines;
        }
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("All", "all-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const Answer preview = api.post("/collection/import?dry_run=1", {{"text", text}});
        QCOMPARE(preview.status, 200);
        // The preview merges rows that mean the same printing, so equal sizes also show that no
        // two entries were taken for one another.
        QCOMPARE(preview.body["lines"].size(), catalogue.size());
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            // rfind with position 0 tests whether the catalogue's name starts with the one shown.
            // "X // X" passes with "X", which a plain comparison would refuse.
            const json& shown = preview.body["lines"][i]["printing"];
            // A reversible card's faces bear the one name.
            QVERIFY2(catalogue[i]["name"].get<std::string>().rfind(shown["name"], 0) == 0,
                     (shown.dump() + " " + catalogue[i]["name"].dump()).c_str());
            QCOMPARE(shown["setCode"], catalogue[i]["set"]);
            QCOMPARE(shown["collectorNumber"], catalogue[i]["collector_number"]);
        }
        const Answer answer = api.post("/collection/import", {{"text", text}});
        QCOMPARE(answer.status, 200);
        QVERIFY2(answer.body["skipped"].empty(),
                 answer.body["skipped"].dump().substr(0, 800).c_str());
        // Each line asks for one copy, so copies and lines agree; the printings are then compared
        // on their own, to show the copies did not pile up on fewer of them.
        QCOMPARE(answer.body["imported"].get<int>(), lines);
        QCOMPARE(answer.body["printings"].get<std::size_t>(), catalogue.size());
        QCOMPARE(exportLines(api).size(), catalogue.size());
    }

    // An export's card database id finds the printing even when the name is written otherwise
    // (without its comma); an id the catalogue does not know falls back to the name.
    void theCardDatabaseIdMatchesFirst() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Ids", "ids-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const json ragavan = findCard(api, "Ragavan, Nimble Pilferer");
        QVERIFY(!ragavan.is_null());
        // The id is taken from the server's own answer, not written out here, so the test follows
        // the catalogue.
        const std::string id = ragavan["printings"][0]["scryfallId"].get<std::string>();
        const std::string header = "Binder Name,Binder Type,Name,Set code,Set name,Collector "
                                   "number,Foil,Rarity,Quantity,ManaBox ID,Scryfall ID\n";
        // The first row leaves the set and number empty, so the id has to do the work the misspelt
        // name cannot. The second row carries a set and number that lead to the printing without
        // its id. Copies: 2 + 1 = 3.
        const Answer answer = api.post(
            "/collection/import",
            {{"text", header + "Import,binder,Ragavan Nimble Pilferer,,,,,,2,1," + id + "\n" +
                          "Import,binder,Lightning Bolt,M10,,146,,,1,2,"
                          "00000000-0000-0000-0000-000000000000\n"}});
        QCOMPARE(answer.status, 200);
        QVERIFY2(answer.body["skipped"].empty(), answer.text.c_str());
        QCOMPARE(answer.body["imported"].get<int>(), 3);
        const std::vector<std::string> lines = exportLines(api);
        QCOMPARE(lines.size(), std::size_t(2));
        // The export does not follow the order of the import: Lightning Bolt was the second row
        // and comes out first.
        QVERIFY(lines[0].find("Lightning Bolt,m10,146,1") == 0);
        QVERIFY(lines[1].find("\"Ragavan, Nimble Pilferer\"") == 0);
    }

    // Each of the other services' ids names the older printing of a card whose newest is
    // another; the name alone, in a table without sets, gives the newest paper one.
    void idsNameThePrintingBeforeTheName_data() {
        // Both printings of the card have number 16, so the set code alone tells whether the id or
        // the name decided: m19 for the id, khm for the name.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("printing");
        QTest::newRow("card database") << "Scryfall ID"
                                       << "7c1d36b5-37fb-4e52-ad85-c3a09a990ea0"
                                       << "m19,16";
        QTest::newRow("multiverse") << "Multiverse Id"
                                    << "447152"
                                    << "m19,16";
        QTest::newRow("Magic Online") << "MTGO ID"
                                      << "68193"
                                      << "m19,16";
        QTest::newRow("European marketplace") << "idProduct"
                                              << "360315"
                                              << "m19,16";
        QTest::newRow("American marketplace") << "TCGplayer Id"
                                              << "169283"
                                              << "m19,16";
        // The same number as in the row above under another heading: both headings must lead to
        // the same kind of id.
        QTest::newRow("American marketplace, product") << "Product ID"
                                                       << "169283"
                                                       << "m19,16";
        QTest::newRow("Arena") << "Arena ID"
                               << "67712"
                               << "m19,16";
        // An id that matches nothing must not skip the line; the name then decides, with the same
        // result as in the last row.
        QTest::newRow("an id nobody knows") << "Multiverse Id"
                                            << "999999999"
                                            << "khm,16";
        // Tags holds no id, so this row shows what the name gives by itself in a table of the same
        // shape.
        QTest::newRow("name alone") << "Tags"
                                    << ""
                                    << "khm,16";
    }
    void idsNameThePrintingBeforeTheName() {
        QFETCH(QString, column);
        QFETCH(QString, id);
        QFETCH(QString, printing);
        ApiClient api(m_server->port());
        QVERIFY(
            !api.registerUser("Id", "id-" + std::to_string(++m_users) + "@example.org").is_null());
        // The multiverse row, for one, sends "Count,Name,Multiverse Id", then "2,Invoke the
        // Divine,447152".
        const Answer answer =
            api.post("/collection/import",
                     {{"text", "Count,Name," + column.toStdString() + "\n2,Invoke the Divine," +
                                   id.toStdString() + "\n"}});
        QCOMPARE(answer.status, 200);
        QVERIFY2(answer.body["skipped"].empty(), answer.text.c_str());
        const std::vector<std::string> lines = exportLines(api);
        QCOMPARE(lines.size(), std::size_t(1));
        // The comma after the 2 ends the field, so 20 copies would not pass for 2. The finish and
        // price after it are left out of the comparison.
        const std::string expected = "Invoke the Divine," + printing.toStdString() + ",2,";
        QVERIFY2(lines[0].rfind(expected, 0) == 0, lines[0].c_str());
    }

    // A set is read from its code or its name, never guessed: a set the catalogue does not know,
    // a card that is not in its set, or a set column left empty skips the line, on its line.
    void setsAreReadNeverGuessed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printing"); // the export's start, or empty when skipped
        QTest::addColumn<QString>("reason");
        // The line is compared only when a reason is expected; rows that import without a skipped
        // line put 0 there as a filler.
        QTest::addColumn<int>("line");
        // The same heading, Edition, may hold a set's name, as here, or its code, as in the next
        // row; both must reach the same printing.
        QTest::newRow("edition as a name") << "Count,Name,Edition\n1,Lightning Bolt,Magic 2010"
                                           << "Lightning Bolt,m10,146,1,"
                                           << "" << 0;
        QTest::newRow("edition as a code") << "Count,Name,Edition\n1,Lightning Bolt,M10"
                                           << "Lightning Bolt,m10,146,1,"
                                           << "" << 0;
        // The set's name is matched whatever its case, and Qty and Card Name are taken as other
        // words for Count and Name.
        QTest::newRow("set name column") << "Qty,Card Name,Set Name\n1,Lightning Bolt,magic 2010"
                                         << "Lightning Bolt,m10,146,1,"
                                         << "" << 0;
        // The part after the slash is the size of the set and is dropped: 146/249 is read as 146.
        QTest::newRow("number over the set's size")
            << "Count,Name,Set Code,Card Number\n1,Lightning Bolt,M10,146/249"
            << "Lightning Bolt,m10,146,1,"
            << "" << 0;
        QTest::newRow("unknown code") << "Count,Name,Set Code\n1,Lightning Bolt,ZZZ"
                                      << ""
                                      << "Édition inconnue : ZZZ" << 2;
        QTest::newRow("unknown name") << "Count,Name,Set Name\n1,Lightning Bolt,Imaginary Set"
                                      << ""
                                      << "Édition inconnue : Imaginary Set" << 2;
        // The good row before it is imported all the same: a skipped line costs only itself.
        QTest::newRow("not in its set") << "Count,Name,Set Code\n1,Annul,KHM\n1,Lightning Bolt,KHM"
                                        << "Annul,khm,42,1,"
                                        << "Carte absente de l'édition KHM : Lightning Bolt" << 3;
        // An empty set in a table that has a set column is a gap to report. In a table with no
        // such column the name may choose the printing, as the tests on ids show.
        QTest::newRow("set left empty") << "Count,Name,Set Code\n1,Annul,KHM\n1,Lightning Bolt,"
                                        << "Annul,khm,42,1,"
                                        << "Édition manquante : Lightning Bolt" << 3;
        QTest::newRow("lines counted from sep=") << "\"sep=;\"\nCount;Name;Set Code\n0;Annul;KHM"
                                                 << ""
                                                 << "Quantité invalide : 0" << 3;
    }
    void setsAreReadNeverGuessed() {
        QFETCH(QString, text);
        QFETCH(QString, printing);
        QFETCH(QString, reason);
        QFETCH(int, line);
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Set", "set-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const Answer answer = api.post("/collection/import", {{"text", text.toStdString()}});
        QCOMPARE(answer.status, 200);
        const std::vector<std::string> lines = exportLines(api);
        // An empty expected printing means the single row was skipped, so the account must own
        // nothing at all.
        if (printing.isEmpty()) {
            QVERIFY(lines.empty());
        } else {
            QCOMPARE(lines.size(), std::size_t(1));
            QVERIFY2(lines[0].rfind(printing.toStdString(), 0) == 0, lines[0].c_str());
        }
        QCOMPARE(answer.body["skipped"].size(), std::size_t(reason.isEmpty() ? 0 : 1));
        // Entry 0 exists only when a line was skipped, so reading it has to stay behind this
        // condition.
        if (!reason.isEmpty()) {
            QCOMPARE(QString::fromStdString(answer.body["skipped"][0]["reason"]), reason);
            QCOMPARE(answer.body["skipped"][0]["line"], line);
        }
    }

    // A file sent as it was saved: Windows-1252 with semicolons, UTF-16 with its mark.
    void filesComeAsTheyWereSaved() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Fichier", "fichier@example.org").is_null());
        // The byte FB is û in Windows-1252 and is not valid UTF-8 here, so the server has to
        // recognise the encoding for the name to be found. The lines end in CR LF, and the last
        // one has no end of line.
        const Answer latin = api.postRaw("/collection/import",
                                         "Quantity;Name\r\n2;Nazg\xFBl\r\n1;Annul", "text/csv");
        QCOMPARE(latin.status, 200);
        QVERIFY2(latin.body["skipped"].empty(), latin.text.c_str());
        QCOMPARE(latin.body["imported"], 3);

        const std::string ascii = "Count\tName\n1\tAnnul\n";
        // The bytes FF FE are the mark of little-endian UTF-16. An ASCII character is then its own
        // byte followed by a zero; the braces build a two-character string, where appending a C
        // string would lose the zero.
        std::string utf16 = "\xFF\xFE";
        for (const char c : ascii)
            utf16 += std::string{c, '\0'};
        const Answer wide = api.postRaw("/collection/import", utf16, "text/plain");
        QCOMPARE(wide.status, 200);
        QCOMPARE(wide.body["imported"], 1);
        // One Annul came from each of the two files, which shows that the second import added to
        // the first.
        QCOMPARE(findCard(api, "Annul")["printings"][0]["quantity"], 2);

        // A deck file of a desktop tool: its CatID is the Magic Online id of the printing.
        const Answer dek =
            api.postRaw("/collection/import",
                        "<?xml version=\"1.0\"?>\n<Deck>\n  <Cards CatID=\"68193\" Quantity=\"3\" "
                        "Sideboard=\"false\" Name=\"Invoke the Divine\" />\n</Deck>\n",
                        "application/octet-stream");
        // The content type says nothing about the format, so the file is recognised from its
        // content.
        QCOMPARE(dek.status, 200);
        QCOMPARE(dek.body["imported"], 3);
        const json invoke = findCard(api, "Invoke the Divine");
        // The name alone would give the khm printing, so finding the 3 copies on m19 proves that
        // the id was used.
        bool older = false;
        for (const json& printing : invoke["printings"])
            older = older || (printing["setCode"] == "m19" && printing["quantity"] == 3);
        QVERIFY2(older, invoke.dump().c_str());

        // The declared type is refused here before the content matters, while the XML above passed
        // as a plain stream of bytes.
        QCOMPARE(api.postRaw("/collection/import", "<deck/>", "application/xml").status, 415);
    }

    // A file in no shape the importer knows says so once, with its first line, and adds nothing.
    void unknownShapesSayItOnce_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A bare name on a line is a valid entry, so these three lines could each be reported as
        // an unknown card. The test wants one message for the whole text instead.
        QTest::newRow("table of other columns")
            << "Colour;Size;Weight\nred;3;4\nblue;5;6"
            << "Format non reconnu (première ligne : « Colour;Size;Weight »)";
        // XML is accepted for a deck file, so it is the root element and not the first line that
        // marks this one as unknown.
        QTest::newRow("XML of another program") << "<?xml version=\"1.0\"?>\n<cards/>"
                                                << "Format non reconnu (première ligne : « <?xml "
                                                   "version=\"1.0\"?> »)";
        // Text full of control characters has no first line worth showing, so its message quotes
        // none.
        QTest::newRow("binary") << QString("\x01\x02\x03\x04\x05PK\x01\x02")
                                << "Format non reconnu : ce fichier n'est pas du texte";
    }
    void unknownShapesSayItOnce() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Forme", "forme-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const Answer answer = api.post("/collection/import", {{"text", text.toStdString()}});
        // The whole request is refused, unlike a list with some bad lines, which gets 200 and a
        // list of what was skipped.
        QCOMPARE(answer.status, 422);
        QCOMPARE(QString::fromStdString(answer.body["message"]), message);
        QVERIFY(exportLines(api).empty());
    }

    // A preview says what each line would do, merges the rows that say the same, offers the
    // printings an inexact line could mean, and changes nothing.
    void previewShowsEachLineAndChangesNothing() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Apercu", "apercu@example.org").is_null());
        const std::string text = "Count,Name,Set Code,Collector Number,Condition,Language,Foil\n"
                                 "2,Lightning Bolt,M10,146,NM,German,foil\n"
                                 "1,Snow-Covered Plains,KHM,,,,\n"
                                 "1,Lightning Bolt,ZZZ,1,,,\n"
                                 "3,Lightning Bolt,M10,146,NM,German,foil\n"
                                 "0,Annul,KHM,42,,,\n";
        const Answer answer = api.post("/collection/import?dry_run=1", {{"text", text}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["dryRun"], true);
        const json& lines = answer.body["lines"];
        QCOMPARE(lines.size(), std::size_t(4));

        const json& bolt = lines[0];
        QCOMPARE(bolt["status"], "matched");
        // The quantities of the merged rows add up: 2 + 3.
        QCOMPARE(bolt["quantity"], 5);
        QCOMPARE(bolt["mergedLines"], json::array({2, 5}));
        // Finish, condition and language come back in the server's own terms, NM as near_mint and
        // German as de, whatever the file wrote.
        QCOMPARE(bolt["finish"], "foil");
        QCOMPARE(bolt["condition"], "near_mint");
        QCOMPARE(bolt["language"], "de");
        QCOMPARE(bolt["printing"]["setCode"], "m10");
        QCOMPARE(bolt["printing"]["collectorNumber"], "146");
        QVERIFY(bolt["printing"]["imageUri"].get<std::string>().find("/images/") !=
                std::string::npos);

        const json& plains = lines[1];
        // The set is known but holds two printings of this card, and without a number the server
        // cannot tell which is meant.
        QCOMPARE(plains["status"], "ambiguous");
        QCOMPARE(plains["line"], 3);
        QCOMPARE(plains["candidates"].size(), std::size_t(2));
        for (const json& candidate : plains["candidates"])
            QCOMPARE(candidate["setCode"], "khm");

        QCOMPARE(lines[2]["status"], "skipped");
        QCOMPARE(lines[2]["reason"], "Édition inconnue : ZZZ");
        QCOMPARE(lines[3]["line"], 6);
        QCOMPARE(lines[3]["reason"], "Quantité invalide : 0");
        // The entries are counted after merging. The copies are the 5 of the matched entry and the
        // 1 of the ambiguous one; skipped lines add none.
        QCOMPARE(answer.body["summary"],
                 json({{"matched", 1}, {"ambiguous", 1}, {"skipped", 2}, {"copies", 6}}));
        QVERIFY(exportLines(api).empty());

        // A name alone takes the newest paper printing, says so, and offers the others.
        const Answer alone =
            api.post("/collection/import?dry_run=true", {{"text", "1 Invoke the Divine"}});
        QCOMPARE(alone.body["lines"][0]["status"], "matched");
        QCOMPARE(alone.body["lines"][0]["newestPrinting"], true);
        QCOMPARE(alone.body["lines"][0]["printing"]["setCode"], "khm");
        QCOMPARE(alone.body["lines"][0]["candidates"].size(), std::size_t(2));
        // A value that is not understood must be refused: taken for "no", it would turn a preview
        // into a real import. The empty export below confirms that nothing was written.
        QCOMPARE(api.post("/collection/import?dry_run=maybe", {{"text", "1 Annul"}}).status, 422);
        QVERIFY(exportLines(api).empty());
    }

    // The import takes what the preview confirmed: unticked lines stay out (every line a merged
    // entry stands for), an ambiguous line takes the printing chosen, and a printing of another
    // card is refused with nothing written.
    void importTakesWhatThePreviewConfirmed() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Confirme", "confirme@example.org").is_null());
        // The lines to remember below: 2 and 5 are the two Lightning Bolts, 3 the ambiguous plains
        // and 4 the Annul.
        const std::string text = "Count,Name,Set Code,Collector Number\n"
                                 "2,Lightning Bolt,M10,146\n"
                                 "1,Snow-Covered Plains,KHM,\n"
                                 "1,Annul,KHM,42\n"
                                 "3,Lightning Bolt,M10,146\n";
        const json preview = api.post("/collection/import?dry_run=1", {{"text", text}}).body;
        const json& plains = preview["lines"][1];
        QCOMPARE(plains["status"], "ambiguous");
        // The second candidate is taken because it is not the one the preview puts forward. The
        // check below makes sure of it, as choosing the default would prove nothing.
        const json chosen = plains["candidates"][1];
        QVERIFY(chosen["id"] != plains["printing"]["id"]);

        const Answer refused = api.post(
            "/collection/import",
            {{"text", text},
             {"choose", json::array({{{"line", 3}, {"printingId", printingId(api, "Annul")}}})}});
        QCOMPARE(refused.status, 422);
        QVERIFY(exportLines(api).empty());
        // Lines are counted from 1, so 0 names no line and is refused rather than ignored.
        QCOMPARE(
            api.post("/collection/import", {{"text", text}, {"exclude", json::array({0})}}).status,
            422);

        const Answer answer =
            api.post("/collection/import",
                     {{"text", text},
                      {"exclude", preview["lines"][0]["mergedLines"]},
                      {"choose", json::array({{{"line", 3}, {"printingId", chosen["id"]}}})}});
        QCOMPARE(answer.status, 200);
        // One plains and one Annul; the 5 Lightning Bolts stay out.
        QCOMPARE(answer.body["imported"], 2);
        // Each excluded row is reported under its own line, although the preview showed the two as
        // one entry.
        QCOMPARE(answer.body["skipped"].size(), std::size_t(2));
        QCOMPARE(answer.body["skipped"][0]["line"], 2);
        QCOMPARE(answer.body["skipped"][0]["reason"], "Décochée dans l'aperçu");
        QCOMPARE(answer.body["skipped"][1]["line"], 5);
        const json plainsCard = findCard(api, "Snow-Covered Plains");
        // Stays 0 if the chosen printing is not among the card's, so the comparison after the loop
        // fails in that case too.
        std::int64_t owned = 0;
        for (const json& printing : plainsCard["printings"])
            if (printing["id"] == chosen["id"])
                owned = printing["quantity"];
        QCOMPARE(owned, 1);
        QCOMPARE(exportLines(api).size(), std::size_t(2));
    }

    void unreadableLinesAreSkippedWithAReason_data() {
        // The line is posted as the second of a plain list, after a good one, and comes back word
        // for word in the skipped entry.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown card") << "3 Carte Imaginaire"
                                      << "Carte inconnue : Carte Imaginaire";
        QTest::newRow("zero copies") << "0 Lightning Bolt"
                                     << "Quantité invalide : 0";
        // A set the catalogue does not know is never matched to another printing.
        QTest::newRow("unknown set") << "1 Lightning Bolt (ZZZ) 1"
                                     << "Édition inconnue : ZZZ";
        QTest::newRow("card not in its set") << "1 Lightning Bolt (KHM) 1"
                                             << "Carte absente de l'édition KHM : Lightning Bolt";
        // PostgreSQL cannot hold a NUL in text: skipped the same way on every store.
        QTest::newRow("a NUL in the line") << QString("2 Lightning") + QChar(0) + QString(" Bolt")
                                           << "Caractère nul dans la ligne";
    }
    void unreadableLinesAreSkippedWithAReason() {
        QFETCH(QString, line);
        QFETCH(QString, reason);
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Skip", "skip-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        // JSON carries a NUL as an escape, so the line that holds one reaches the server whole.
        const Answer answer =
            api.post("/collection/import", {{"text", "1 Annul\n" + line.toStdString()}});
        QCOMPARE(answer.status, 200);
        // The good line before the bad one must still be imported.
        QCOMPARE(answer.body["imported"], 1);
        QCOMPARE(answer.body["skipped"].size(), std::size_t(1));
        QCOMPARE(answer.body["skipped"][0]["raw"], line.toStdString());
        QCOMPARE(QString::fromStdString(answer.body["skipped"][0]["reason"]), reason);
    }

    void importsAddToTheUnassignedPool() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Ajout", "ajout@example.org").is_null());
        const std::int64_t binder =
            api.post("/sub-collections", {{"name", "Classeur"}}).body["data"]["id"];
        QCOMPARE(api.post("/collection/import", {{"text", "2 Annul"}}).status, 200);
        const std::int64_t annul = printingId(api, "Annul");
        // This sets how many copies the binder holds and takes none from the unassigned pool:
        // after it there are 2 unassigned and 1 in the binder, 3 in all.
        QCOMPARE(api.patch("/collection/printings/" + std::to_string(annul) + "/allocation",
                           {{"sub_collection_id", binder}, {"quantity", 1}})
                     .status,
                 200);
        QCOMPARE(api.post("/collection/import", {{"text", "3 Annul"}}).status, 200);
        const json printing = findCard(api, "Annul")["printings"][0];
        // The second import adds its 3 copies to the 2 unassigned ones, which makes 5, and the
        // binder keeps its 1: 6 in all.
        QCOMPARE(printing["quantity"], 6);
        // The unassigned copies come first in the list and are marked by a null sub-collection.
        QCOMPARE(printing["allocations"][0]["subCollectionId"], nullptr);
        QCOMPARE(printing["allocations"][0]["quantity"], 5);
        QCOMPARE(printing["allocations"][1]["quantity"], 1);
    }

    void exportReadsBackToTheSameCollection() {
        ApiClient source(m_server->port());
        QVERIFY(!source.registerUser("Source", "source@example.org").is_null());
        // The lines cover what could get lost in a round trip: a plain and a foil copy of one
        // printing, a comma in a name, a double-faced card and an accented letter. Copies: 3 + 1 +
        // 2 + 1 + 4 + 1 = 12.
        const Answer seeded = source.post(
            "/collection/import",
            {{"text", "3 Lightning Bolt (M10) 146\n1 Lightning Bolt (M10) 146 *F*\n"
                      "2 Ragavan, Nimble Pilferer\n1 Ambitious Farmhand\n4 Island (KHM) 395\n"
                      "1 Nazgûl"}});
        QCOMPARE(seeded.body["imported"], 12);
        const Answer csv = source.get("/collection/export");
        QCOMPARE(csv.status, 200);
        // Only the start is compared, which leaves room for a charset after the type.
        QVERIFY(csv.contentType.find("text/csv") == 0);
        QVERIFY(csv.text.find("\"Ragavan, Nimble Pilferer\"") != std::string::npos);

        ApiClient copy(m_server->port());
        QVERIFY(!copy.registerUser("Copie", "copie@example.org").is_null());
        const Answer imported = copy.post("/collection/import", {{"text", csv.text}});
        QVERIFY2(imported.body["skipped"].empty(), imported.text.c_str());
        QCOMPARE(imported.body["imported"], 12);
        // The exports are compared as well as the count, since 12 copies on the wrong printings
        // would give the same total.
        QCOMPARE(exportLines(copy), exportLines(source));
        // The value depends on the finish, so a foil read back as a plain copy would show here
        // too.
        QCOMPARE(copy.get("/cards/stats").body["valueEur"],
                 source.get("/cards/stats").body["valueEur"]);
    }

    void largeListsImportInOneRequest() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Gros", "gros@example.org").is_null());
        // The loop below needs a full page: it goes through entries 0 to 99 a hundred times to
        // make the 10,000 lines.
        const Answer page = api.get("/cards", {{"per_page", "100"}});
        std::string text;
        for (int i = 0; i < 10000; ++i)
            text += "1 " + page.body["data"][i % 100]["name"].get<std::string>() + "\n";
        const Answer answer = api.post("/collection/import", {{"text", text}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["imported"], 10000);
        // The statistics do not count copies here: 10,000 copies of 100 cards give 100.
        QCOMPARE(api.get("/cards/stats").body["owned"], 100);
    }

    void importNeedsText() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Vide", "vide@example.org").is_null());
        // The key is misspelt on purpose. The error has to be filed under the name of the expected
        // field, text, while its message uses the French word.
        const Answer answer = api.post("/collection/import", {{"texte", "1 Annul"}});
        QCOMPARE(answer.status, 422);
        QCOMPARE(answer.body["errors"]["text"][0], "Le champ texte est obligatoire.");
    }

private:
    std::unique_ptr<ServerProcess> m_server;
    // QtTest runs the rows on one object, so the counter keeps rising from row to row and from
    // function to function. It is raised before use, so the first address gets 1.
    int m_users = 0;
};

QTEST_GUILESS_MAIN(TestServerImport)
#include "tst_server_import.moc"

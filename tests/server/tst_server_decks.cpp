/*
 * Checks how the server stores, lists, validates and edits decks, against one server process that
 * the tests share. Decks go in through the server's import-deck command, run on the same database
 * as the running server, and are then read, validated and trimmed over HTTP with an ApiClient.
 * Each test registers its own accounts under addresses the others do not use, so no test depends
 * on what another left behind. importDeck returns the id from which the HTTP paths are built, or 0
 * when the command gave none.
 */
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QtTest>

using namespace lumora::test;

class TestServerDecks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        // A failure here keeps Qt Test from running the test functions, which use m_server without
        // checking it.
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
    }
    void cleanupTestCase() { m_server.reset(); }

    // Each row must stream its values in the order of these columns, and the types must match the
    // QFETCH calls of the test below.
    void validationChecksFormatAndCollection_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("illegal");
        QTest::addColumn<QStringList>("missing");

        // 4 + 56 = 60 cards, the least a modern deck may hold, so rows built on it are not refused
        // for their size.
        const QString burn = "4 Lightning Bolt\n56 Mountain";
        QTest::newRow("legal and complete, basic lands beyond four")
            << "modern" << burn << burn << true << QStringList() << QStringList();
        QTest::newRow("any number of a card that allows it")
            << "modern"
            << "4 Lightning Bolt\n20 Relentless Rats\n36 Mountain"
            << "4 Lightning Bolt\n20 Relentless Rats\n36 Mountain" << true << QStringList()
            << QStringList();
        QTest::newRow("card not legal in the format")
            << "modern"
            << "4 Tibalt's Trickery\n56 Mountain"
            << "4 Tibalt's Trickery\n56 Mountain" << false << QStringList{"Tibalt's Trickery"}
            << QStringList();
        // Still 60 cards (5 + 55) and all of them owned, so the fifth copy is the only thing
        // wrong.
        QTest::newRow("too many copies") << "modern"
                                         << "5 Lightning Bolt\n55 Mountain"
                                         << "5 Lightning Bolt\n55 Mountain" << false
                                         << QStringList{"Lightning Bolt"} << QStringList();
        // Three copies and two copies are each within the limit of four; only their sum, 5, breaks
        // it. The collection lists the 5 together, since it has no sideboard.
        QTest::newRow("copies counted across main deck and sideboard")
            << "modern"
            << "3 Lightning Bolt\n57 Mountain\nSideboard\n2 Lightning Bolt"
            << "5 Lightning Bolt\n57 Mountain" << false << QStringList{"Lightning Bolt"}
            << QStringList();
        // Owning 2 of the 4 copies reports the card as missing but leaves the deck valid:
        // ownership and legality are judged apart.
        QTest::newRow("missing from the collection")
            << "modern" << burn << "2 Lightning Bolt\n60 Mountain" << true << QStringList()
            << QStringList{"Lightning Bolt"};
        // The one owned card is not in the deck, so both names are missing. The lists are compared
        // in order, Lightning Bolt before Mountain.
        QTest::newRow("nothing owned") << "modern" << burn << "1 Annul" << true << QStringList()
                                       << QStringList{"Lightning Bolt", "Mountain"};
        // 24 cards, each one legal: the deck is invalid while both card lists stay empty, so only
        // the errors can tell why.
        QTest::newRow("too few cards")
            << "modern"
            << "4 Lightning Bolt\n20 Mountain"
            << "4 Lightning Bolt\n20 Mountain" << false << QStringList() << QStringList();
        // One card above the 15 a sideboard may hold. The Islands are basic lands and are owned,
        // so no card is named in either list.
        QTest::newRow("sideboard too large")
            << "modern" << burn + "\nSideboard\n16 Island" << burn + "\n16 Island" << false
            << QStringList() << QStringList();
        // 1 + 2 + 97 = 100 cards, the commander included, so the size is right and the second
        // Lightning Bolt is the only fault. Two copies would pass in modern.
        QTest::newRow("commander is singleton")
            << "commander"
            << "Commander\n1 Ragavan, Nimble Pilferer\n\nDeck\n2 Lightning Bolt\n97 Mountain"
            << "1 Ragavan, Nimble Pilferer\n2 Lightning Bolt\n97 Mountain" << false
            << QStringList{"Lightning Bolt"} << QStringList();
    }
    void validationChecksFormatAndCollection() {
        QFETCH(QString, format);
        QFETCH(QString, deck);
        QFETCH(QString, collection);
        QFETCH(bool, valid);
        QFETCH(QStringList, illegal);
        QFETCH(QStringList, missing);
        ApiClient api(m_server->port());
        // A new account for each row (deck-1, deck-2 and so on), so that cards imported by an
        // earlier row do not count as owned.
        const std::string email = "deck-" + std::to_string(++m_users) + "@example.org";
        QVERIFY(!api.registerUser("Deck", email).is_null());
        // A skipped line would leave the collection short and show up later as a missing card, so
        // the setup is checked first.
        QCOMPARE(api.post("/collection/import", {{"text", collection.toStdString()}})
                     .body["skipped"]
                     .size(),
                 std::size_t(0));
        const std::int64_t id = importDeck(email, format, deck);
        QVERIFY(id > 0);

        const Answer answer = api.get("/decks/" + std::to_string(id) + "/validate");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["valid"].get<bool>(), valid);
        QCOMPARE(names(answer.body["illegal_cards"]), illegal);
        QCOMPARE(names(answer.body["missing_from_collection"]), missing);
        // An invalid deck always says why.
        QCOMPARE(answer.body["errors"].empty(), valid);
    }

    void deckAnswersHaveTheRecordShape() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Forme", "forme@example.org").is_null());
        // One card in each section, enough to tell the three kinds of entry apart. Import does not
        // demand a full deck: this list of three is expected to be stored.
        const std::int64_t id = importDeck(
            "forme@example.org", "commander",
            "Commander\n1 Ragavan, Nimble Pilferer\nDeck\n1 Lightning Bolt\nSideboard\n1 Annul");
        const Answer list = api.get("/decks");
        QCOMPARE(list.status, 200);
        QCOMPARE(list.body["data"].size(), std::size_t(1));
        const json& summary = list.body["data"][0];
        QCOMPARE(summary["id"], id);
        QCOMPARE(summary["name"], "Test");
        QCOMPARE(summary["format"], "commander");
        QCOMPARE(summary["isPublic"], false);
        // The count takes in the commander and the sideboard: 1 + 1 + 1.
        QCOMPARE(summary["cardCount"], 3);
        QCOMPARE(summary["commander"]["name"], "Ragavan, Nimble Pilferer");

        const Answer deck = api.get("/decks/" + std::to_string(id));
        QCOMPARE(deck.status, 200);
        // A single deck is the body itself, whereas the list above wraps its decks in "data".
        QVERIFY(!deck.body.contains("data"));
        const json& cards = deck.body["cards"];
        QCOMPARE(cards.size(), std::size_t(3));
        // The indexes rely on the order of the answer: commander, main deck, then sideboard.
        QCOMPARE(cards[0]["card"]["name"], "Ragavan, Nimble Pilferer");
        QCOMPARE(cards[0]["isCommander"], true);
        QCOMPARE(cards[1]["card"]["name"], "Lightning Bolt");
        QCOMPARE(cards[1]["isSideboard"], false);
        QCOMPARE(cards[2]["isSideboard"], true);
        for (const json& entry : cards) {
            QVERIFY(entry["id"].is_number_integer());
            QCOMPARE(entry["quantity"], 1);
        }
    }

    void cardsAreRemovedFromOneSide() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Retrait", "retrait@example.org").is_null());
        QVERIFY(!other.registerUser("Autre", "autre@example.org").is_null());
        const std::int64_t id =
            importDeck("retrait@example.org", "modern",
                       "4 Lightning Bolt\n56 Mountain\nSideboard\n2 Lightning Bolt");
        // Cards are removed by their catalogue id, not by the id of the deck's entry, which is why
        // the side has to be given too.
        const std::string bolt =
            std::to_string(findCard(api, "Lightning Bolt")["id"].get<std::int64_t>());
        const std::string path = "/decks/" + std::to_string(id);

        // To another account the deck does not exist. The refused removal must also leave the
        // sideboard untouched, or the owner's removal below would find nothing and answer 404.
        QCOMPARE(other.get(path).status, 404);
        QCOMPARE(other.get(path + "/validate").status, 404);
        QCOMPARE(other.del(path + "/cards/" + bolt, {{"is_sideboard", "1"}}).status, 404);

        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "1"}}).status, 204);
        json cards = api.get(path).body["cards"];
        // Three entries were imported; the two of the main deck remain, with Lightning Bolt still
        // among them.
        QCOMPARE(cards.size(), std::size_t(2));
        for (const json& entry : cards)
            QCOMPARE(entry["isSideboard"], false);
        // The card is still in the main deck, but no longer on the side asked for.
        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "1"}}).status, 404);
        // "yes" is refused as a value instead of being read as one of the sides, so the main deck
        // entry is still there for the next removal.
        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "yes"}}).status, 422);
        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "0"}}).status, 204);
        QCOMPARE(api.get(path).body["cards"].size(), std::size_t(1));
    }

    void deckImportIsAllOrNothing() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Rien", "rien@example.org").is_null());
        QByteArray output;
        // The first line is a known card and would import alone; the unknown one after it must
        // keep the whole deck out, as the empty list below confirms.
        const int code =
            runServerCommand({"import-deck", "--db", m_server->databasePath(), "--email",
                              "rien@example.org", "--name", "Cassé", "--format", "modern", "-"},
                             "4 Lightning Bolt\n3 Carte Imaginaire\n", &output);
        QCOMPARE(code, 1);
        QVERIFY(output.contains("Carte Imaginaire"));
        QVERIFY(api.get("/decks").body["data"].empty());
        // No account has this address, so the command fails although its one card is known.
        QCOMPARE(runServerCommand({"import-deck", "--db", m_server->databasePath(), "--email",
                                   "personne@example.org", "--name", "x", "--format", "modern"},
                                  "1 Annul\n", nullptr),
                 1);
    }

private:
    // Runs import-deck for an account that must already be registered and returns the new deck's
    // id. It returns 0 if the command fails or prints no id, so callers can check for a positive
    // number.
    std::int64_t importDeck(const std::string& email, const QString& format, const QString& list) {
        QByteArray output;
        const int code =
            runServerCommand({"import-deck", "--db", m_server->databasePath(), "--email",
                              QString::fromStdString(email), "--name", "Test", "--format", format},
                             list.toUtf8(), &output);
        if (code != 0) {
            // The test itself only sees the 0; the command's own output goes to the log to explain
            // it.
            qWarning() << output;
            return 0;
        }
        // The id is read from the command's text: "deck 12" gives 12.
        const QRegularExpressionMatch match = QRegularExpression(R"(deck (\d+))").match(output);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

    // Keeps the order of the JSON array, so comparing the result with an expected list also checks
    // the order.
    static QStringList names(const json& list) {
        QStringList out;
        for (const json& name : list)
            out << QString::fromStdString(name.get<std::string>());
        return out;
    }

    std::unique_ptr<ServerProcess> m_server;
    // Incremented before use, and never reset between the rows of a data-driven test.
    int m_users = 0;
};

QTEST_GUILESS_MAIN(TestServerDecks)
#include "tst_server_decks.moc"

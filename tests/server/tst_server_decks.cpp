/*
 * Starts a real server process and drives its deck routes over HTTP, checking statuses, JSON
 * members and pages. One server, started before the first test, serves nearly every test, so each
 * test registers accounts under addresses of its own and counts only the decks it made. Some decks
 * are made through the server's command line on the same database and then read over HTTP. Qt Test
 * runs the slots in the order they are declared, and one pair depends on it: the test that shares
 * a public page stores its address for the browser test after it.
 */
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <tuple>

using namespace lumora::test;

// Each private slot is a test of its own, and a slot whose name ends in _data fills the table for
// the slot it is named after, which then runs once a row. The QCOMPARE and QVERIFY macros return
// from the enclosing function on failure, so steps later in a test may rely on the checks before
// them.
class TestServerDecks : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. When the check here fails, Qt Test runs none of the test
    // functions, which is why they use m_server without testing the pointer. The store check
    // stands first so that no server is started when the tests are to be skipped.
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
    }
    // Ends the server here rather than when the test object is destroyed. Resetting an empty
    // pointer does nothing, so this also holds when no server was made.
    void cleanupTestCase() { m_server.reset(); }

    // The valid column speaks of the format's rules only: cards lacking from the collection go in
    // the missing column and leave a deck valid. In most rows the card counts add up to a legal
    // size, so that a single rule is the one broken.
    void validationChecksFormatAndCollection_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("deck");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("illegal");
        QTest::addColumn<QStringList>("missing");

        // 4 + 56 = 60 cards, the smallest main deck modern takes. The same text serves as deck and
        // as collection, so nothing is missing.
        const QString burn = "4 Lightning Bolt\n56 Mountain";
        QTest::newRow("legal and complete, basic lands beyond four")
            << "modern" << burn << burn << true << QStringList() << QStringList();
        // 4 + 20 + 36 = 60. Relentless Rats is no basic land, so its 20 copies pass only through
        // the permission in the card's own text.
        QTest::newRow("any number of a card that allows it")
            << "modern"
            << "4 Lightning Bolt\n20 Relentless Rats\n36 Mountain"
            << "4 Lightning Bolt\n20 Relentless Rats\n36 Mountain" << true << QStringList()
            << QStringList();
        // Four copies keep to the copy limit and the total is 60, which leaves the card's standing
        // in modern as the only reason for a refusal.
        QTest::newRow("card not legal in the format")
            << "modern"
            << "4 Tibalt's Trickery\n56 Mountain"
            << "4 Tibalt's Trickery\n56 Mountain" << false << QStringList{"Tibalt's Trickery"}
            << QStringList();
        // 5 + 55 = 60, so the size is right and the fifth copy alone breaks a rule.
        QTest::newRow("too many copies") << "modern"
                                         << "5 Lightning Bolt\n55 Mountain"
                                         << "5 Lightning Bolt\n55 Mountain" << false
                                         << QStringList{"Lightning Bolt"} << QStringList();
        // Neither board breaks the limit by itself: 3 + 2 = 5 copies. The main deck still holds 3
        // + 57 = 60 cards, and the collection owns all 5 copies so that the missing list stays
        // empty.
        QTest::newRow("copies counted across main deck and sideboard")
            << "modern"
            << "3 Lightning Bolt\n57 Mountain\nSideboard\n2 Lightning Bolt"
            << "5 Lightning Bolt\n57 Mountain" << false << QStringList{"Lightning Bolt"}
            << QStringList();
        // The deck wants 4 bolts and 2 are owned; the 60 Mountains cover the 56 needed. A card
        // partly owned is still listed, once, by name.
        QTest::newRow("missing from the collection")
            << "modern" << burn << "2 Lightning Bolt\n60 Mountain" << true << QStringList()
            << QStringList{"Lightning Bolt"};
        // Basic lands are counted against the collection like other cards. The two names are
        // compared in order, the order of the deck's lines.
        QTest::newRow("nothing owned") << "modern" << burn << "1 Annul" << true << QStringList()
                                       << QStringList{"Lightning Bolt", "Mountain"};
        // 24 cards are too few, but no single card is to blame: the deck is invalid while the list
        // of illegal cards stays empty.
        QTest::newRow("too few cards")
            << "modern"
            << "4 Lightning Bolt\n20 Mountain"
            << "4 Lightning Bolt\n20 Mountain" << false << QStringList() << QStringList();
        // A sideboard takes 15 cards at most, so 16 is the first count refused. The main deck
        // keeps its 60 cards, and again no card is named.
        QTest::newRow("sideboard too large")
            << "modern" << burn + "\nSideboard\n16 Island" << burn + "\n16 Island" << false
            << QStringList() << QStringList();
        // 1 + 2 + 97 = 100 cards, the size commander asks for. Two copies, fine in modern, are one
        // too many here, while the basic Mountains stay exempt.
        QTest::newRow("commander is singleton")
            << "commander"
            << "Commander\n1 Ragavan, Nimble Pilferer\n\nDeck\n2 Lightning Bolt\n97 Mountain"
            << "1 Ragavan, Nimble Pilferer\n2 Lightning Bolt\n97 Mountain" << false
            << QStringList{"Lightning Bolt"} << QStringList();
        // This opening is used in the deck texts and in the collection texts alike, so the
        // collection import has to read past the headings without counting them as skipped lines.
        const QString partners =
            "Commander\n1 Zndrsplt, Eye of Wisdom\n1 Okaun, Eye of Chaos\nDeck\n";
        // 2 commanders + 98 Islands = 100: the second commander takes a place in the hundred and
        // does not come on top of it.
        QTest::newRow("partners lead together")
            << "commander" << partners + "98 Island" << partners + "98 Island" << true
            << QStringList() << QStringList();
        // 2 + 1 + 97 = 100, so the size is right. The pair is blue and red together, and the green
        // Elves fall outside both.
        QTest::newRow("a card outside the commanders' colours")
            << "commander" << partners + "1 Llanowar Elves\n97 Island"
            << partners + "1 Llanowar Elves\n97 Island" << false << QStringList{"Llanowar Elves"}
            << QStringList();
    }
    // Each row gets a fresh account, fills its collection over HTTP, makes the deck through
    // importDeck and then asks for the check. The account has to come first, as importDeck finds
    // it by its email address.
    void validationChecksFormatAndCollection() {
        QFETCH(QString, format);
        QFETCH(QString, deck);
        QFETCH(QString, collection);
        QFETCH(bool, valid);
        QFETCH(QStringList, illegal);
        QFETCH(QStringList, missing);
        ApiClient api(m_server->port());
        // The counter is raised before use, so each row has an address no earlier row took and
        // starts with an empty collection.
        const std::string email = "deck-" + std::to_string(++m_users) + "@example.org";
        QVERIFY(!api.registerUser("Deck", email).is_null());
        // No line may be skipped: a card name the catalogue lacks would otherwise surface much
        // later, as a card missing from the collection.
        QCOMPARE(api.post("/collection/import", {{"text", collection.toStdString()}})
                     .body["skipped"]
                     .size(),
                 std::size_t(0));
        const std::int64_t id = importDeck(email, format, deck);
        QVERIFY(id > 0);

        const Answer answer = api.get("/decks/" + std::to_string(id) + "/validate");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["valid"].get<bool>(), valid);
        // Both lists are compared with their order, not as sets, so a change in the order of the
        // answer fails here too.
        QCOMPARE(names(answer.body["illegal_cards"]), illegal);
        QCOMPARE(names(answer.body["missing_from_collection"]), missing);
        // An invalid deck always says why, a problem for each rule it breaks.
        QCOMPARE(answer.body["errors"].empty(), valid);
        // The two arrays run in parallel: errors holds the plain messages, problems the same
        // messages at the same index, each with the cards concerned. A client may read either one.
        QCOMPARE(answer.body["problems"].size(), answer.body["errors"].size());
        for (std::size_t i = 0; i < answer.body["problems"].size(); ++i) {
            const json& problem = answer.body["problems"][i];
            QCOMPARE(problem["message"], answer.body["errors"][i]);
            // A problem may name no card, as with a deck that is too small, but a card it does
            // name must also stand in illegal_cards. Where a row expects no illegal card, the
            // problems' card lists must therefore be empty.
            for (const json& card : problem["cards"])
                QVERIFY(names(answer.body["illegal_cards"])
                            .contains(QString::fromStdString(card.get<std::string>())));
        }
    }

    // Pins the member names and types a client reads, in the list of decks and in a single deck.
    // The three cards sit on three different boards so that each flag is seen both set and unset.
    void deckAnswersHaveTheRecordShape() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Forme", "forme@example.org").is_null());
        const std::int64_t id = importDeck(
            "forme@example.org", "commander",
            "Commander\n1 Ragavan, Nimble Pilferer\nDeck\n1 Lightning Bolt\nSideboard\n1 Annul");
        const Answer list = api.get("/decks");
        QCOMPARE(list.status, 200);
        QCOMPARE(list.body["data"].size(), std::size_t(1));
        // A reference into the list answer, which therefore has to stay alive while summary is
        // used.
        const json& summary = list.body["data"][0];
        QCOMPARE(summary["id"], id);
        QCOMPARE(summary["name"], "Test");
        QCOMPARE(summary["format"], "commander");
        QCOMPARE(summary["isPublic"], false);
        // 1 commander + 1 main + 1 sideboard: the sideboard counts in the total.
        QCOMPARE(summary["cardCount"], 3);
        QCOMPARE(summary["commander"]["name"], "Ragavan, Nimble Pilferer");
        // The commander's colours, though a blue card came along.
        QCOMPARE(summary["colorIdentity"], "R");
        // Three cards are far from the hundred the format asks for. The account has imported no
        // collection, so each of the 3 copies is also missing.
        QCOMPARE(summary["valid"], false);
        QCOMPARE(summary["missingCopies"], 3);

        const Answer deck = api.get("/decks/" + std::to_string(id));
        QCOMPARE(deck.status, 200);
        // The list wraps its decks in a data member; a single deck is the body itself.
        QVERIFY(!deck.body.contains("data"));
        const json& cards = deck.body["cards"];
        QCOMPARE(cards.size(), std::size_t(3));
        // The entries come in the order commander, main deck, sideboard, and the checks by index
        // below count on it.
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

    // The same card lies in the main deck and in the sideboard, so a removal that ignored the side
    // asked for would take both entries and be seen.
    void cardsAreRemovedFromOneSide() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Retrait", "retrait@example.org").is_null());
        QVERIFY(!other.registerUser("Autre", "autre@example.org").is_null());
        const std::int64_t id =
            importDeck("retrait@example.org", "modern",
                       "4 Lightning Bolt\n56 Mountain\nSideboard\n2 Lightning Bolt");
        // This is the catalogue's id of the card, not the id of a deck entry: the removal route
        // finds its entry by card and side.
        const std::string bolt =
            std::to_string(findCard(api, "Lightning Bolt")["id"].get<std::int64_t>());
        const std::string path = "/decks/" + std::to_string(id);

        // These requests go out while the deck still has the card in its sideboard, so a 404 can
        // only come from the deck belonging to somebody else. The answer is the same as for a deck
        // that does not exist.
        QCOMPARE(other.get(path).status, 404);
        QCOMPARE(other.get(path + "/validate").status, 404);
        QCOMPARE(other.del(path + "/cards/" + bolt, {{"is_sideboard", "1"}}).status, 404);

        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "1"}}).status, 204);
        json cards = api.get(path).body["cards"];
        // Three entries were imported, and the main deck's bolts and the Mountains are left. None
        // of them may be on the sideboard.
        QCOMPARE(cards.size(), std::size_t(2));
        for (const json& entry : cards)
            QCOMPARE(entry["isSideboard"], false);
        // The side is empty of that card now, so the same request finds nothing, even though the
        // main deck still has 4 copies. A flag that is neither 0 nor 1 is refused as bad input
        // instead of being read as one of the two.
        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "1"}}).status, 404);
        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "yes"}}).status, 422);
        QCOMPARE(api.del(path + "/cards/" + bolt, {{"is_sideboard", "0"}}).status, 204);
        QCOMPARE(api.get(path).body["cards"].size(), std::size_t(1));
    }

    // A deck is made, renamed, copied (with its boards and preferred printings) and deleted;
    // another account's deck answers 404 to every one of these and is left as it was; deleting
    // a deck leaves the collection alone.
    void decksAreMadeChangedCopiedAndDeleted() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Decks", "decks@example.org").is_null());
        QVERIFY(!other.registerUser("Voisin", "voisin@example.org").is_null());
        // The spaces around the name are sent on purpose: the answer must hold the name without
        // them, while its accented letter stays whole.
        const Answer made = api.post(
            "/decks", {{"name", "  Brûlure  "}, {"format", "modern"}, {"description", "Rapide"}});
        QCOMPARE(made.status, 201);
        QCOMPARE(made.body["name"], "Brûlure");
        QCOMPARE(made.body["format"], "modern");
        QCOMPARE(made.body["description"], "Rapide");
        QCOMPARE(made.body["cards"], json::array());
        const std::string path = "/decks/" + std::to_string(made.body["id"].get<std::int64_t>());

        // The bolts are added by printing, which makes that printing the entry's preferred one,
        // and Annul below by card alone. The copy made later has to keep both kinds of entry.
        const std::int64_t bolt = printingId(api, "Lightning Bolt");
        // Puts one bolt in the collection before the deck is touched, so that the last checks can
        // tell whether deleting the deck took it away.
        QCOMPARE(api.post("/collection/printings/" + std::to_string(bolt)).status, 200);
        QCOMPARE(
            api.post(path + "/cards", {{"printing_id", bolt}, {"quantity", 4}, {"board", "main"}})
                .status,
            201);
        QCOMPARE(api.post(path + "/cards", {{"card_id", findCard(api, "Annul")["id"]},
                                            {"quantity", 2},
                                            {"board", "maybe"}})
                     .status,
                 201);

        // A null description clears it, whereas a member left out of a PATCH keeps its value: the
        // next change sends only a description and the name stays Feu.
        const Answer renamed =
            api.patch(path, {{"name", "Feu"}, {"format", "legacy"}, {"description", nullptr}});
        QCOMPARE(renamed.status, 200);
        QCOMPARE(renamed.body["name"], "Feu");
        QCOMPARE(renamed.body["format"], "legacy");
        QCOMPARE(renamed.body["description"], nullptr);
        QCOMPARE(api.patch(path, {{"description", "Encore"}}).body["name"], "Feu");

        const Answer copied = api.post(path + "/copy");
        QCOMPARE(copied.status, 201);
        QCOMPARE(copied.body["name"], "Feu (copie)");
        QCOMPARE(copied.body["format"], "legacy");
        QVERIFY(copied.body["id"] != renamed.body["id"]);
        // Reduces a deck to what a copy must share with its original: card, count, board and
        // preferred printing, in order. The entries' own ids are left out, since the copy has
        // entries of its own.
        const auto shape = [](const json& deck) {
            json out = json::array();
            for (const json& entry : deck["cards"])
                out.push_back(
                    {entry["card"]["id"], entry["quantity"], entry["board"], entry["printingId"]});
            return out;
        };
        QCOMPARE(shape(copied.body), shape(api.get(path).body));
        // Index 0 is the entry on the main deck and 3 the place of printingId in the shape.
        // Without this line the comparison above would also pass if both decks had lost the
        // printing.
        QCOMPARE(shape(copied.body)[0][3], bolt);
        QCOMPARE(api.post(path + "/copy", {{"name", "Double"}}).body["name"], "Double");
        // A long name keeps within the limit, never cut inside a character.
        QCOMPARE(api.patch(path, {{"name", std::string(95, 'a') + "éé"}}).status, 200);
        // The suffix takes 8 characters of the 100 allowed, which leaves 92 for the old name. Of
        // 95 a's and two accented letters, the last three a's and both accented letters are
        // dropped: 92 + 8 = 100.
        const std::string longCopy = api.post(path + "/copy").body["name"];
        QCOMPARE(longCopy, std::string(92, 'a') + " (copie)");

        // The whole deck is kept as it stands, so that after the neighbour's attempts one
        // comparison covers its name, its entries and its counts.
        const json before = api.get(path).body;
        // The requests are all sent while the braced list is built, before the first status is
        // looked at. They cover reading, renaming, copying, adding a card, changing an entry and
        // deleting.
        for (const Answer& refused :
             {other.get(path), other.patch(path, {{"name", "Volé"}}), other.post(path + "/copy"),
              other.post(path + "/cards", {{"printing_id", bolt}, {"quantity", 1}}),
              other.patch(path + "/cards/" +
                              std::to_string(before["cards"][0]["id"].get<std::int64_t>()),
                          {{"quantity", 1}}),
              other.del(path)})
            QCOMPARE(refused.status, 404);
        QCOMPARE(api.get(path).body, before);
        // The refused copy must not have left a deck in the neighbour's own account either.
        QVERIFY(other.get("/decks").body["data"].empty());

        // The second deletion finds nothing and says so with 404. Four decks were made here, the
        // first one and three copies of it, so 3 are left: deleting the original does not take its
        // copies along.
        QCOMPARE(api.del(path).status, 204);
        QCOMPARE(api.get(path).status, 404);
        QCOMPARE(api.del(path).status, 404);
        QCOMPARE(findCard(api, "Lightning Bolt")["owned"], true);
        QCOMPARE(api.get("/decks").body["data"].size(), std::size_t(3));
    }

    // One entry a card and board: copies added to a board that has the card join its entry;
    // moved to such a board, an entry joins it; the cards considered (maybe) are outside the
    // deck's check; a preferred printing is one of the entry's card.
    void entriesLieOnBoards() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Tableaux", "tableaux@example.org").is_null());
        // 56 Mountains leave room for exactly 4 bolts, which makes the count of 60 checked below
        // depend on both additions having landed on the main deck.
        const std::int64_t id = importDeck("tableaux@example.org", "modern", "56 Mountain");
        const std::string path = "/decks/" + std::to_string(id);
        const json bolt = findCard(api, "Lightning Bolt");
        const std::int64_t boltId = bolt["id"];
        // Reads the deck again at each call, so it shows what is stored and not an earlier answer.
        // The entry is returned as a copy, because the deck it was found in ends with the call; a
        // null value means the card is not on that board.
        const auto entryOf = [&](const std::string& board) {
            const json deck = api.get(path).body;
            for (const json& entry : deck["cards"])
                if (entry["card"]["id"] == boltId && entry["board"] == board)
                    return entry;
            return json();
        };

        // No board is named, which means the main deck. Sent twice, the request must give one
        // entry of 2 + 2 = 4 copies; no printing was named either, so none is preferred.
        QCOMPARE(api.post(path + "/cards", {{"card_id", boltId}, {"quantity", 2}}).status, 201);
        QCOMPARE(api.post(path + "/cards", {{"card_id", boltId}, {"quantity", 2}}).status, 201);
        QCOMPARE(entryOf("main")["quantity"], 4);
        QCOMPARE(entryOf("main")["printingId"], nullptr);
        // Tibalt's Trickery is not legal in modern: considered, it does not make the deck
        // illegal.
        const std::int64_t trickery = findCard(api, "Tibalt's Trickery")["id"];
        QCOMPARE(
            api.post(path + "/cards", {{"card_id", trickery}, {"quantity", 4}, {"board", "maybe"}})
                .status,
            201);
        QCOMPARE(
            api.post(path + "/cards", {{"card_id", boltId}, {"quantity", 3}, {"board", "maybe"}})
                .status,
            201);
        // 56 + 4 = 60 on the main deck. If the considered cards counted, the deck would hold 7
        // bolts and a card outside the format, so a valid answer shows that both are left out.
        const json check = api.get(path + "/validate").body;
        QCOMPARE(check["valid"], true);
        QCOMPARE(check["mainCount"], 60);
        // Taken now, because the id of this entry is needed after the entry itself has gone.
        const json maybe = entryOf("maybe");
        QCOMPARE(maybe["quantity"], 3);
        QCOMPARE(maybe["isSideboard"], false);
        QCOMPARE(maybe["isCommander"], false);

        // A printing of the card is preferred; one of another card is refused.
        const std::int64_t printing = bolt["printings"][0]["id"];
        // A change (PATCH) addresses an entry by the entry's own id, while a removal (DELETE) on
        // the same kind of path takes the id of the card. Mixing the two up would reach another
        // entry or none.
        const std::string entry = path + "/cards/" + std::to_string(maybe["id"].get<int>());
        QCOMPARE(api.patch(entry, {{"printing_id", printingId(api, "Annul")}}).status, 422);
        QCOMPARE(api.patch(entry, {{"printing_id", printing}}).status, 200);
        QCOMPARE(entryOf("maybe")["printingId"], printing);

        // Moved onto the main deck, it joins the entry there and brings its printing.
        const Answer moved = api.patch(entry, {{"board", "main"}});
        QCOMPARE(moved.status, 200);
        QCOMPARE(entryOf("maybe"), json());
        QCOMPARE(entryOf("main")["quantity"], 7);
        QCOMPARE(entryOf("main")["printingId"], printing);
        // The entry that was moved is the one that ends; the one already on the main deck takes
        // its copies. The old id therefore answers 404.
        QCOMPARE(api.patch(entry, {{"quantity", 1}}).status, 404);
        // From here the surviving entry is followed by its id, which stays the same while it moves
        // to the sideboard and on to the commander's board.
        const std::string main =
            path + "/cards/" + std::to_string(entryOf("main")["id"].get<int>());
        // Board and printing change in one request, and a null printing_id means no printing is
        // preferred any more.
        QCOMPARE(api.patch(main, {{"board", "sideboard"}, {"printing_id", nullptr}}).status, 200);
        QCOMPARE(entryOf("sideboard")["isSideboard"], true);
        QCOMPARE(entryOf("sideboard")["printingId"], nullptr);
        QCOMPARE(api.patch(main, {{"board", "commander"}, {"quantity", 1}}).status, 200);
        QCOMPARE(entryOf("commander")["isCommander"], true);
        QCOMPARE(entryOf("commander")["quantity"], 1);
        // The removal by card still takes the deck's own copies, not the ones considered; a
        // board named takes that board's alone.
        QCOMPARE(
            api.post(path + "/cards", {{"card_id", boltId}, {"quantity", 2}, {"board", "maybe"}})
                .status,
            201);
        // Built with the card's id, unlike the two entry paths above, because it is used for
        // removals.
        const std::string byCard = path + "/cards/" + std::to_string(boltId);
        // With is_sideboard at 0 the removal reaches the entry on the commander's board, while the
        // 2 considered copies stay. Only naming the maybe board takes those.
        QCOMPARE(api.del(byCard, {{"is_sideboard", "0"}}).status, 204);
        QCOMPARE(entryOf("commander"), json());
        QCOMPARE(entryOf("maybe")["quantity"], 2);
        QCOMPARE(api.del(byCard, {{"board", "everywhere"}}).status, 422);
        QCOMPARE(api.del(byCard, {{"board", "maybe"}}).status, 204);
        QCOMPARE(entryOf("maybe"), json());
        // Nothing of the card is left on that board: a known board without the card is 404, an
        // unknown board name is 422.
        QCOMPARE(api.del(byCard, {{"board", "maybe"}}).status, 404);
    }

    // Each row sends a body with one thing wrong and names the field that has to be blamed. The
    // rest of the body is kept in order, so the refusal cannot come from another member.
    void badInputIsRefusedAndChangesNothing_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("where"); // "decks", "deck", "cards" or "entry"
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("field");
        // The body is turned into text here, so the table holds the exact bytes to send.
        const auto row = [](const char* name, const char* method, const char* where,
                            const json& body, const char* field) {
            QTest::newRow(name) << method << where << QByteArray::fromStdString(body.dump())
                                << field;
        };
        row("no name", "POST", "decks", {{"format", "modern"}}, "name");
        row("blank name", "POST", "decks", {{"name", "   "}, {"format", "modern"}}, "name");
        // 101 is the first length refused: the copy test above ends on a name of exactly 100
        // characters, and that one is accepted.
        row("name too long", "POST", "decks",
            {{"name", std::string(101, 'x')}, {"format", "modern"}}, "name");
        // The control character sits between two letters, where trimming the ends cannot remove
        // it. The escape takes exactly four hexadecimal digits, so the b after it is a letter of
        // its own.
        row("control character", "POST", "decks", {{"name", "a\u0007b"}, {"format", "modern"}},
            "name");
        row("unknown format", "POST", "decks", {{"name", "x"}, {"format", "casual"}}, "format");
        row("format renamed to nothing", "PATCH", "deck", {{"format", ""}}, "format");
        row("name of 10,000 characters", "PATCH", "deck", {{"name", std::string(10000, 'x')}},
            "name");
        row("no card", "POST", "cards", {{"quantity", 1}}, "card_id");
        row("unknown card", "POST", "cards", {{"card_id", 99999999}, {"quantity", 1}}, "card_id");
        row("unknown printing", "POST", "cards", {{"printing_id", 99999999}, {"quantity", 1}},
            "printing_id");
        row("no quantity", "POST", "cards", {{"card_id", 1}}, "quantity");
        // The rows with 0, -4 and 251 lie on both sides of the range of 1 to 250 copies.
        row("quantity 0", "POST", "cards", {{"card_id", 1}, {"quantity", 0}}, "quantity");
        row("negative quantity", "POST", "cards", {{"card_id", 1}, {"quantity", -4}}, "quantity");
        row("quantity 251", "POST", "cards", {{"card_id", 1}, {"quantity", 251}}, "quantity");
        // This is the largest unsigned 64-bit value. It does not fit a signed 64-bit integer,
        // where it would turn into -1, so it has to be refused as a count before any such
        // conversion goes unnoticed.
        row("huge quantity", "POST", "cards",
            {{"card_id", 1}, {"quantity", 18446744073709551615ull}}, "quantity");
        row("unknown board", "POST", "cards", {{"card_id", 1}, {"quantity", 1}, {"board", "side"}},
            "board");
        // 200 is a fair count on its own. The deck already holds 100 copies of the card, and 100 +
        // 200 = 300 is over 250, so the limit applies to the merged entry.
        row("more than 250 once merged", "POST", "cards", {{"card_id", 1}, {"quantity", 200}},
            "quantity");
        row("entry quantity 0", "PATCH", "entry", {{"quantity", 0}}, "quantity");
        // The board is a number here, not a word: a value of the wrong type is a refusal that
        // names its field, not a server error.
        row("entry board", "PATCH", "entry", {{"board", 3}}, "board");
    }
    // Makes the same small deck for each row, sends the one bad request, and then checks the
    // status, the field blamed and that nothing changed.
    void badInputIsRefusedAndChangesNothing() {
        QFETCH(QString, method);
        QFETCH(QString, where);
        QFETCH(QByteArray, body);
        QFETCH(QString, field);
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Refus", "refus-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        // Card 1 is on the main deck with 100 copies.
        const Answer made = api.post("/decks", {{"name", "Refus"}, {"format", "modern"}});
        const std::string deck = "/decks/" + std::to_string(made.body["id"].get<std::int64_t>());
        // The rows that name card 1 count on the catalogue having a card with that id, and on its
        // 100 copies being here before the request.
        const Answer added = api.post(deck + "/cards", {{"card_id", 1}, {"quantity", 100}});
        QCOMPARE(added.status, 201);
        const std::string entry =
            deck + "/cards/" + std::to_string(added.body["cards"][0]["id"].get<std::int64_t>());
        // Taken after the card is added and before the bad request, so it is the state the deck
        // must still have at the end.
        const json before = api.get(deck).body;

        // Chooses the route from the table's word. Whatever is not decks, deck or cards falls
        // through to the entry, so a new word in the table needs a branch here.
        const std::string path = where == "decks"   ? std::string("/decks")
                                 : where == "deck"  ? deck
                                 : where == "cards" ? deck + "/cards"
                                                    : entry;
        // The raw calls send the table's text as it is, without building it anew from JSON.
        const Answer answer = method == "POST"
                                  ? api.postRaw(path, body.toStdString(), "application/json")
                                  : api.patchRaw(path, body.toStdString(), "application/json");
        QCOMPARE(answer.status, 422);
        // The field must be a key of errors, so a client can show the message beside the right
        // input. The full answer is printed when it is not.
        QVERIFY2(answer.body["errors"].contains(field.toStdString()), answer.text.c_str());
        QVERIFY(!answer.body["message"].get<std::string>().empty());
        QCOMPARE(api.get(deck).body, before);
        // A refused POST to the list of decks must not leave a second deck behind; the comparison
        // above looks at the first deck only.
        QCOMPARE(api.get("/decks").body["data"].size(), std::size_t(1));
    }

    // 500 decks an account and 1,000 entries a deck (a restored backup holds them).
    void decksAndEntriesHaveLimits() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Limites", "limites@example.org").is_null());
        // Starts from the account's own backup, so the members this test does not touch already
        // have the form a restore accepts. Only decks are added to it.
        json backup = api.get("/account/backup").body;
        const json& catalogue = cataloguePrintings();
        json full = {{"name", "Plein"},
                     {"format", "vintage"},
                     {"description", nullptr},
                     {"isPublic", false},
                     {"cards", json::array()}};
        // Holds the cards put into the full deck. It keeps a card with several printings from
        // being entered twice, and further down it tells which card is still outside the deck.
        std::set<std::string> oracles;
        for (const json& printing : catalogue) {
            // Reversible cards give theirs by face.
            const std::string oracle = printing.value("oracle_id", "");
            // The size is tested before the insertion, so once 1,000 cards are in, the set takes
            // no more and stays equal to the deck's contents. The result of insert then lets only
            // the first printing of a card through.
            if (!oracle.empty() && oracles.size() < 1000 && oracles.insert(oracle).second)
                full["cards"].push_back({{"oracleId", oracle},
                                         {"name", printing["name"]},
                                         {"quantity", 1},
                                         {"sideboard", false},
                                         {"commander", false}});
        }
        // Stops the test if the catalogue gives fewer than 1,000 different cards, since the checks
        // on the limit would then mean nothing.
        QCOMPARE(full["cards"].size(), std::size_t(1000));
        backup["decks"].push_back(full);
        // Counts from 1, so 499 empty decks join the full one: exactly 500. The restore must
        // accept both limits when they are reached but not passed.
        for (int i = 1; i < 500; ++i)
            backup["decks"].push_back({{"name", "Deck " + std::to_string(i)},
                                       {"format", "modern"},
                                       {"description", nullptr},
                                       {"isPublic", false},
                                       {"cards", json::array()}});
        QCOMPARE(api.post("/account/restore", backup).status, 200);

        const Answer tooMany = api.post("/decks", {{"name", "Un de plus"}, {"format", "modern"}});
        QCOMPARE(tooMany.status, 422);
        QVERIFY(tooMany.body["message"].get<std::string>().find("500 decks") != std::string::npos);
        // The full deck was put first in the backup and is expected first in the list. Were the
        // order to change, the checks on entries below would run on an empty deck.
        const std::int64_t fullId = api.get("/decks").body["data"][0]["id"];
        // A copy is a new deck too, so with 500 decks in the account it is refused like one made
        // from nothing.
        QCOMPARE(api.post("/decks/" + std::to_string(fullId) + "/copy").status, 422);

        const std::string cards = "/decks/" + std::to_string(fullId) + "/cards";
        // A card not in the deck yet would be entry 1,001; one that is there takes more copies.
        std::int64_t outside = 0;
        // Looks for a card whose oracle_id is not in the full deck. The member is tested for
        // before it is read, because reading a missing key of a constant JSON object is undefined.
        // Names with two slashes, those of cards with two names, are passed over, as the name is
        // looked up next.
        for (const json& printing : catalogue)
            if (printing.contains("oracle_id") &&
                !oracles.count(printing["oracle_id"].get<std::string>()) &&
                printing["name"].get<std::string>().find("//") == std::string::npos) {
                outside = printingId(api, printing["name"].get<std::string>());
                break;
            }
        QVERIFY(outside > 0);
        const Answer refused = api.post(cards, {{"printing_id", outside}, {"quantity", 1}});
        QCOMPARE(refused.status, 422);
        QVERIFY(refused.body["message"].get<std::string>().find("1000 entrées") !=
                std::string::npos);
        // The first card of the deck takes 3 more copies. It joins its entry, the number of
        // entries stays at 1,000, and so the limit does not apply.
        QCOMPARE(api.post(cards, {{"card_id", api.get("/decks/" + std::to_string(fullId))
                                                  .body["cards"][0]["card"]["id"]},
                                  {"quantity", 3}})
                     .status,
                 201);
        // Deleting one of the 500 makes room again: 499 + 1 is accepted.
        QCOMPARE(api.del("/decks/" + std::to_string(fullId)).status, 204);
        QCOMPARE(api.post("/decks", {{"name", "Enfin"}, {"format", "limited"}}).status, 201);
    }

    // Entries from before boards get theirs from the two flags; two entries that now fall on one
    // board become one with both counts.
    void entriesFromBeforeBoardsGetBoards() {
        if (ServerProcess::onPostgres())
            QSKIP("the older schema is made by hand in an SQLite file");
        // A server of its own, because this test stops it and rewrites its database, which the
        // shared one could not go through while other tests count on it.
        ServerProcess server;
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient api(server.port());
        QVERIFY(!api.registerUser("Ancien", "ancien-deck@example.org").is_null());
        const Answer made = api.post("/decks", {{"name", "Ancien"}, {"format", "commander"}});
        const std::int64_t deck = made.body["id"];
        const std::int64_t ragavan = findCard(api, "Ragavan, Nimble Pilferer")["id"];
        const std::int64_t bolt = findCard(api, "Lightning Bolt")["id"];
        // The server has to be stopped before the file is opened, so that nothing else uses the
        // database while its tables are replaced.
        server.stop();
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(server.databasePath().toUtf8().constData(), &db), SQLITE_OK);
        const std::string d = std::to_string(deck);
        // Puts the database back into the form of version 11: later columns are dropped and
        // deck_cards is built again with its two flags. The index goes before its column, because
        // SQLite refuses to drop a column that is indexed. Ragavan gets two rows, both flagged
        // commander and one also sideboard, which the old UNIQUE rule allowed; the bolts get 3 and
        // 2 copies on two sides. Setting user_version last makes the server treat the file as that
        // old version when it starts.
        const std::string sql =
            "DROP INDEX decks_public_slug; ALTER TABLE decks DROP COLUMN public_slug; ALTER TABLE "
            "wishlist_items DROP COLUMN quantity; DROP TABLE deck_cards; CREATE TABLE deck_cards "
            "(id INTEGER PRIMARY KEY, deck_id "
            "INTEGER NOT NULL REFERENCES decks(id) ON DELETE CASCADE, card_id INTEGER NOT NULL "
            "REFERENCES cards(id), quantity INTEGER NOT NULL CHECK (quantity > 0), is_sideboard "
            "INTEGER NOT NULL DEFAULT 0, is_commander INTEGER NOT NULL DEFAULT 0, UNIQUE (deck_id, "
            "card_id, is_sideboard, is_commander)); CREATE INDEX deck_cards_deck ON "
            "deck_cards(deck_id); INSERT INTO deck_cards (deck_id, card_id, quantity, "
            "is_sideboard, "
            "is_commander) VALUES (" +
            d + ", " + std::to_string(ragavan) + ", 1, 0, 1), (" + d + ", " +
            std::to_string(ragavan) + ", 1, 1, 1), (" + d + ", " + std::to_string(bolt) +
            ", 3, 0, 0), (" + d + ", " + std::to_string(bolt) +
            ", 2, 1, 0); PRAGMA user_version = 11";
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied before its memory is given back, and the database is closed before
        // the check, which would leave the function on failure. Freeing a null pointer is harmless
        // when there was no error.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        QVERIFY2(rc == SQLITE_OK, message.c_str());
        // The start after the change is what brings the tables up to date; everything read
        // afterwards comes from the converted rows.
        server.restart();
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        // The client is made anew from the port read after the restart. The old token is handed
        // on, so the session has to outlive both the restart and the conversion.
        ApiClient again(server.port());
        again.setToken(api.token());
        json entries = json::array();
        const json migrated = again.get("/decks/" + d).body;
        for (const json& entry : migrated["cards"])
            entries.push_back({entry["card"]["name"], entry["quantity"], entry["board"],
                               entry["isSideboard"], entry["isCommander"]});
        // The commander flag wins over the sideboard flag, so Ragavan's two rows fall on one
        // board: 1 + 1 = 2, no longer marked as sideboard. The bolts' rows fall on different
        // boards and stay apart with 3 and 2.
        QCOMPARE(entries, json::parse(R"([["Ragavan, Nimble Pilferer", 2, "commander", false, true],
                                          ["Lightning Bolt", 3, "main", false, false],
                                          ["Lightning Bolt", 2, "sideboard", true, false]])"));
    }

    // What the collection holds of each entry, what other decks use of it, where it lies, and
    // what the missing copies cost, the cheapest printing's price or the preferred one's; the
    // owned copies go to the commander and main deck first, and the cards considered count in
    // no total.
    void availabilitySaysWhatIsOwnedAndWhatIsMissing() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Dispo", "dispo@example.org").is_null());
        QVERIFY(!other.registerUser("Autre dispo", "autre-dispo@example.org").is_null());
        // Two paper printings with prices.
        const json bolt = findCard(api, "Duress");
        // Finds the lowest price among the printings that have one. The start value lies above any
        // price expected, and the id stays 0 when no printing has a price, which the check after
        // the loop catches.
        double cheapest = 1e9;
        std::int64_t cheapestId = 0;
        for (const json& printing : bolt["printings"])
            if (printing["priceEur"].is_number() && printing["priceEur"].get<double>() < cheapest) {
                cheapest = printing["priceEur"];
                cheapestId = printing["id"];
            }
        QVERIFY(cheapestId > 0);
        // Ends on the last priced printing that is not the cheapest one. It must be another
        // printing, or the two costs compared below could not be told apart.
        json preferred;
        for (const json& printing : bolt["printings"])
            if (printing["id"] != cheapestId && printing["priceEur"].is_number())
                preferred = printing;
        QVERIFY(!preferred.is_null());

        // 2 copies lie in the sub-collection Classeur and 1 in none, 3 owned in all. The empty
        // last column of the second line is what leaves its copy unassigned.
        QCOMPARE(api.post("/collection/import",
                          {{"text", "Count,Name,Set Code,Collector Number,Sub-collection\n"
                                    "2,Duress,M19,94,Classeur\n1,Duress,M19,94,\n"}})
                     .status,
                 200);
        const auto deckOf = [&](const char* name) {
            return api.post("/decks", {{"name", name}, {"format", "modern"}})
                .body["id"]
                .get<std::int64_t>();
        };
        // Principal holds 4 copies on the main deck with a preferred printing, 1 on the sideboard
        // without one, and 2 considered cards. Second uses 2 copies of the same card, to be told
        // as used elsewhere.
        const std::int64_t deck = deckOf("Principal");
        const std::int64_t second = deckOf("Second");
        const std::string cards = "/decks/" + std::to_string(deck) + "/cards";
        QCOMPARE(api.post(cards, {{"printing_id", preferred["id"]}, {"quantity", 4}}).status, 201);
        QCOMPARE(api.post(cards, {{"card_id", bolt["id"]}, {"quantity", 1}, {"board", "sideboard"}})
                     .status,
                 201);
        QCOMPARE(api.post(cards, {{"card_id", findCard(api, "Annul")["id"]},
                                  {"quantity", 2},
                                  {"board", "maybe"}})
                     .status,
                 201);
        QCOMPARE(api.post("/decks/" + std::to_string(second) + "/cards",
                          {{"card_id", bolt["id"]}, {"quantity", 2}})
                     .status,
                 201);

        const std::string path = "/decks/" + std::to_string(deck) + "/availability";
        QCOMPARE(other.get(path).status, 404);
        const Answer answer = api.get(path);
        QCOMPARE(answer.status, 200);
        const json& entries = answer.body["entries"];
        QVERIFY2(entries.size() == 3, answer.text.c_str());
        const json& main = entries[0];
        QCOMPARE(main["board"], "main");
        QCOMPARE(main["owned"], 3);
        QCOMPARE(main["usedByOtherDecks"], 2);
        QCOMPARE(main["unassigned"], 1);
        QCOMPARE(main["subCollections"].size(), std::size_t(1));
        QCOMPARE(main["subCollections"][0]["name"], "Classeur");
        QCOMPARE(main["subCollections"][0]["copies"], 2);
        // 4 wanted - 3 owned = 1. The 2 copies used by the other deck are reported but not taken
        // off; otherwise 3 would be missing.
        QCOMPARE(main["missing"], 1);
        QCOMPARE(main["cheapest"]["printingId"], cheapestId);
        QCOMPARE(main["preferred"]["printingId"], preferred["id"]);
        // One copy is missing, so the cost is the price of a single printing: the cheapest in one
        // member, the preferred one in the other.
        QCOMPARE(main["missingCostEur"].get<double>(), cheapest);
        QCOMPARE(main["missingCostPreferredEur"].get<double>(),
                 preferred["priceEur"].get<double>());
        // The main deck has used up the 3 owned copies, so the sideboard's only copy is missing
        // although the card is owned.
        const json& side = entries[1];
        QCOMPARE(side["board"], "sideboard");
        QCOMPARE(side["missing"], 1);
        QCOMPARE(side["preferred"], nullptr);
        // The entry still says that 2 copies are missing, for whoever considers buying them, but
        // the totals below leave them out.
        const json& considered = entries[2];
        QCOMPARE(considered["board"], "maybe");
        QCOMPARE(considered["owned"], 0);
        QCOMPARE(considered["missing"], 2);

        // 1 on the main deck + 1 on the sideboard = 2. Costs are rounded to the cent, and the
        // expected values are rounded the same way.
        QCOMPARE(answer.body["missingCopies"], 2);
        QCOMPARE(answer.body["missingCostEur"].get<double>(), std::round(cheapest * 2 * 100) / 100);
        // The main deck's copy is priced at its preferred printing. The sideboard prefers none, so
        // its copy falls back on the cheapest price.
        QCOMPARE(answer.body["missingCostPreferredEur"].get<double>(),
                 std::round((preferred["priceEur"].get<double>() + cheapest) * 100) / 100);
        // The value takes the deck's 4 + 1 = 5 copies, owned or not, at the cheapest price, even
        // where another printing is preferred.
        QCOMPARE(answer.body["valueEur"].get<double>(), std::round(cheapest * 5 * 100) / 100);

        // The list sums each deck up: colours, rules kept, copies missing (other decks not
        // counted) and value; the cards considered count in none of them.
        const json list = api.get("/decks").body["data"];
        QCOMPARE(list.size(), std::size_t(2));
        QCOMPARE(list[0]["cardCount"], 5);
        // Only black, though the considered Annul is blue.
        QCOMPARE(list[0]["colorIdentity"], "B");
        QCOMPARE(list[0]["valid"], false);
        QCOMPARE(list[0]["missingCopies"], 2);
        QCOMPARE(list[0]["valueEur"], answer.body["valueEur"]);
        // Second wants 2 copies and 3 are owned. Each deck is measured against the whole
        // collection, so it lacks nothing even though Principal needs the same copies.
        QCOMPARE(list[1]["missingCopies"], 0);
        QCOMPARE(list[1]["valueEur"].get<double>(), std::round(cheapest * 2 * 100) / 100);
    }

    // Each kind of deck file becomes a deck: its boards, its name (from the body, the file, or
    // the file's name), and a preferred printing for a line that names its set and number.
    // The missing copies go onto the wishlist: a wish a card for the copies lacking over its
    // boards (not the cards considered); a card wished for already gets no second wish, its
    // count raised when it asked for fewer; a second time adds nothing. Wishes take a count of
    // 1 to 250.
    void missingCopiesGoOntoTheWishlist() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Souhaits", "souhaits@example.org").is_null());
        QVERIFY(!other.registerUser("Autre souhaits", "autre-souhaits@example.org").is_null());
        QCOMPARE(api.post("/collection/import", {{"text", "1 Duress\n"}}).status, 200);
        const std::int64_t duress = findCard(api, "Duress")["id"];
        const std::int64_t annul = findCard(api, "Annul")["id"];
        // The variable named opt holds the id of Lightning Bolt, the card that is only considered.
        const std::int64_t opt = findCard(api, "Lightning Bolt")["id"];
        const std::int64_t deck = api.post("/decks", {{"name", "Souhaits"}, {"format", "modern"}})
                                      .body["id"]
                                      .get<std::int64_t>();
        const std::string path = "/decks/" + std::to_string(deck);
        // Duress is wanted 3 + 2 = 5 times over two boards, Annul 4 times, and the 2 bolts are
        // only considered. The tuples deduce their types by value, so the board names all become
        // plain pointers and the list has one element type.
        for (const auto& [card, copies, board] :
             {std::tuple{duress, 3, "main"}, std::tuple{duress, 2, "sideboard"},
              std::tuple{annul, 4, "main"}, std::tuple{opt, 2, "maybe"}})
            QCOMPARE(api.post(path + "/cards",
                              {{"card_id", card}, {"quantity", copies}, {"board", board}})
                         .status,
                     201);
        QCOMPARE(api.post("/wishlist", {{"card_id", annul}, {"quantity", 0}}).status, 422);
        QCOMPARE(api.post("/wishlist", {{"card_id", annul}, {"quantity", 251}}).status, 422);
        // A wish for 2 Annul made beforehand. The deck lacks 4, so its wish must be raised and not
        // joined by a second one.
        const Answer wished = api.post("/wishlist", {{"card_id", annul}, {"quantity", 2}});
        QCOMPARE(wished.status, 201);
        QCOMPARE(wished.body["data"]["quantity"], 2);

        QCOMPARE(other.post(path + "/wishlist").status, 404);
        const Answer first = api.post(path + "/wishlist");
        QCOMPARE(first.status, 200);
        // Duress is added and Annul raised. The missing copies are 4 + 4 = 8: what is already
        // wished for does not lower the figure.
        QCOMPARE(first.body,
                 (json{{"added", 1}, {"raised", 1}, {"already", 0}, {"missingCopies", 8}}));
        // Adds the counts up by card, so a second wish for the same card would show as too large a
        // count. The answer is kept in a variable because looping over a member of a temporary
        // would read it after its end.
        const auto wishes = [&] {
            std::map<std::int64_t, std::int64_t> copies;
            const Answer list = api.get("/wishlist");
            for (const json& item : list.body["data"])
                copies[item["card"]["id"].get<std::int64_t>()] += item["quantity"].get<int>();
            return copies;
        };
        // Duress: 5 in the deck, 1 owned; Annul raised from 2 to 4; the bolts only considered.
        QCOMPARE(wishes(), (std::map<std::int64_t, std::int64_t>{{duress, 4}, {annul, 4}}));
        // Nothing is added to the counts when the request is repeated. Both wishes already ask for
        // enough, and the 8 copies are still missing because wishing does not make them owned.
        QCOMPARE(api.post(path + "/wishlist").body,
                 (json{{"added", 0}, {"raised", 0}, {"already", 2}, {"missingCopies", 8}}));
        QCOMPARE(wishes(), (std::map<std::int64_t, std::int64_t>{{duress, 4}, {annul, 4}}));

        // A wish's count is changed like its other members.
        const std::int64_t item = wished.body["data"]["id"];
        const std::string itemPath = "/wishlist/" + std::to_string(item);
        QCOMPARE(api.patch(itemPath, {{"quantity", nullptr}}).status, 422);
        QCOMPARE(api.patch(itemPath, {{"quantity", 7}}).body["data"]["quantity"], 7);
    }

    // The list of decks keeps those holding a card (on any board, the cards considered
    // included), and no other account's.
    void decksHoldingACard() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Tenants", "tenants@example.org").is_null());
        QVERIFY(!other.registerUser("Autres tenants", "autres-tenants@example.org").is_null());
        const std::int64_t duress = findCard(api, "Duress")["id"];
        // Makes a deck and, when a board is given, puts one Duress on it; a null board leaves the
        // deck empty. An addition that failed would show in the comparison of ids below.
        const auto deckWith = [&](ApiClient& owner, const char* name, const char* board) {
            const std::int64_t id = owner.post("/decks", {{"name", name}, {"format", "modern"}})
                                        .body["id"]
                                        .get<std::int64_t>();
            if (board)
                owner.post("/decks/" + std::to_string(id) + "/cards",
                           {{"card_id", duress}, {"quantity", 1}, {"board", board}});
            return id;
        };
        const std::int64_t main = deckWith(api, "Avec", "main");
        deckWith(api, "Sans", nullptr);
        const std::int64_t maybe = deckWith(api, "Peut-être", "maybe");
        deckWith(other, "Autre", "main");
        std::vector<std::int64_t> ids;
        const Answer holding = api.get("/decks", {{"card_id", std::to_string(duress)}});
        for (const json& deck : holding.body["data"])
            ids.push_back(deck["id"]);
        // The ids are compared in order, the deck made first standing first. The empty deck and
        // the other account's deck must both be absent.
        QCOMPARE(ids, (std::vector<std::int64_t>{main, maybe}));
        QCOMPARE(api.get("/decks").body["data"].size(), std::size_t(3));
        // A filter that is not a positive number is refused, so a client's mistake does not pass
        // for an empty list or for the unfiltered one.
        QCOMPARE(api.get("/decks", {{"card_id", "abc"}}).status, 422);
        QCOMPARE(api.get("/decks", {{"card_id", "0"}}).status, 422);
    }

    // Two apps editing one deck at once: copies added together all count, on one entry; changes
    // of one entry's count end on one of the values sent (the last write wins), the entry
    // neither lost nor doubled.
    void concurrentEditsKeepOneEntry() {
        ApiClient first(m_server->port());
        QVERIFY(!first.registerUser("Deux apps", "deux-apps@example.org").is_null());
        // The second app signs in to the same account.
        ApiClient second(m_server->port());
        // No password is passed to registerUser above, so the one sent here has to be the one it
        // gives its accounts.
        const Answer signedIn = second.post(
            "/auth/login", {{"email", "deux-apps@example.org"}, {"password", "motdepasse1"}});
        QCOMPARE(signedIn.status, 200);
        second.setToken(signedIn.body["token"].get<std::string>());
        const std::int64_t duress = findCard(first, "Duress")["id"];
        const std::int64_t deck = first.post("/decks", {{"name", "Partagé"}, {"format", "modern"}})
                                      .body["id"]
                                      .get<std::int64_t>();
        const std::string path = "/decks/" + std::to_string(deck);
        // Both threads raise this counter, hence the atomic. The checks of Qt Test only return
        // from the function they stand in, so inside a thread they could not end the test;
        // failures are counted and looked at once the threads are done.
        std::atomic<int> failures = 0;
        const auto addCopies = [&](ApiClient& api) {
            for (int i = 0; i < 10; ++i)
                if (api.post(path + "/cards", {{"card_id", duress}, {"quantity", 1}}).status != 201)
                    ++failures;
        };
        // Each thread has its own client on the same account. No check may stand between the start
        // and the join: leaving the function with a thread still joinable ends the program.
        std::thread other([&] { addCopies(second); });
        addCopies(first);
        other.join();
        QCOMPARE(failures.load(), 0);
        const Answer both = first.get(path);
        QCOMPARE(both.body["cards"].size(), std::size_t(1));
        // 10 copies from each app = 20. A lower count would mean that one addition had overwritten
        // another, and more than one entry that both had created it.
        QCOMPARE(both.body["cards"][0]["quantity"], 20);

        const std::string entry =
            path + "/cards/" + std::to_string(both.body["cards"][0]["id"].get<int>());
        // Each app keeps sending its own fixed count, 3 or 7, so any other value at the end would
        // be a mixture of the two.
        const auto setCopies = [&](ApiClient& api, int copies) {
            for (int i = 0; i < 10; ++i)
                if (api.patch(entry, {{"quantity", copies}}).status != 200)
                    ++failures;
        };
        std::thread setter([&] { setCopies(second, 3); });
        setCopies(first, 7);
        setter.join();
        QCOMPARE(failures.load(), 0);
        const Answer after = first.get(path);
        QCOMPARE(after.body["cards"].size(), std::size_t(1));
        const int copies = after.body["cards"][0]["quantity"];
        // Which app writes last is left to chance, so either value is right.
        QVERIFY2(copies == 3 || copies == 7, std::to_string(copies).c_str());
    }

    // One row for each kind of file, with the deck name expected and its entries. The name comes
    // from the text where it holds one, and otherwise from the file name without its ending.
    void deckFilesImportAsDecks_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries"); // name|board|quantity|preferred printing's set
        // The bolts stand on two lines of one board, 4 with a set and number and 2 without: they
        // become one entry of 6 that keeps the printing named. The name in the About block goes
        // before the file name.
        QTest::newRow("text with an About block and headings")
            << "About\nName Brûlure\n\nCommander\n1 Ragavan, Nimble Pilferer\n\nDeck\n4 "
               "Lightning Bolt (M10) 146\n2 Lightning Bolt\n\nSideboard\n2 Annul\n"
               "Maybeboard\n1 Duress\n"
            << "ignored.txt"
            << "Brûlure"
            << QStringList{"Ragavan, Nimble Pilferer|commander|1|-", "Lightning Bolt|main|6|m10",
                           "Annul|sideboard|2|-", "Duress|maybe|1|-"};
        // Without headings, the blank line alone divides the main deck from the sideboard.
        QTest::newRow("a blank line before the sideboard, named after the file")
            << "4 Lightning Bolt\n\n2 Annul\n"
            << "Mon deck.txt"
            << "Mon deck" << QStringList{"Lightning Bolt|main|4|-", "Annul|sideboard|2|-"};
        // The Sideboard attribute of each card decides its board. The file holds no deck name, so
        // the file name gives it.
        QTest::newRow(".dek")
            << "<?xml version=\"1.0\"?>\n<Deck>\n<Cards CatID=\"0\" Quantity=\"4\" "
               "Sideboard=\"false\" Name=\"Lightning Bolt\" />\n<Cards CatID=\"0\" "
               "Quantity=\"2\" Sideboard=\"true\" Name=\"Annul\" />\n</Deck>\n"
            << "brulure.dek"
            << "brulure" << QStringList{"Lightning Bolt|main|4|-", "Annul|sideboard|2|-"};
        // The zone's name decides the board, and the escaped ampersand in the deck's name has to
        // come out as a plain one.
        QTest::newRow(".cod")
            << "<?xml version=\"1.0\"?>\n<cockatrice_deck version=\"1\">\n<deckname>Feu &amp; "
               "glace</deckname>\n<zone name=\"main\">\n<card number=\"4\" name=\"Lightning "
               "Bolt\"/>\n</zone>\n<zone name=\"side\">\n<card number=\"2\" "
               "name=\"Annul\"/>\n</zone>\n</cockatrice_deck>\n"
            << "x.cod"
            << "Feu & glace" << QStringList{"Lightning Bolt|main|4|-", "Annul|sideboard|2|-"};
        // The name comes from the metadata section. These lines carry more after the card's name,
        // separated by bars; the name is found all the same, and no printing is expected to be
        // preferred.
        QTest::newRow(".dck")
            << "[metadata]\nName=Rouge\n[Main]\n4 Lightning Bolt|M10|1\n[Sideboard]\n2 "
               "Annul|KHM|1\n"
            << "rouge.dck"
            << "Rouge" << QStringList{"Lightning Bolt|main|4|-", "Annul|sideboard|2|-"};
    }
    // Imports the file's text under its file name, then writes each entry in the table's own form
    // so that one comparison covers the card, board, count and printing.
    void deckFilesImportAsDecks() {
        QFETCH(QString, file);
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Import", "import-" + std::to_string(++m_users) + "@example.org")
                     .is_null());
        const Answer answer = api.post("/decks/import", {{"text", file.toStdString()},
                                                         {"format", "modern"},
                                                         {"file_name", fileName.toStdString()}});
        QCOMPARE(answer.status, 201);
        QVERIFY2(answer.body["skipped"].empty(), answer.text.c_str());
        QCOMPARE(QString::fromStdString(answer.body["deck"]["name"]), name);
        QStringList read;
        for (const json& entry : answer.body["deck"]["cards"]) {
            // The dash stands for no preferred printing. Otherwise the printing's id is looked up
            // among the card's printings to give its set code, which the answer writes in small
            // letters.
            QString set = "-";
            if (entry["printingId"].is_number())
                for (const json& printing : entry["card"]["printings"])
                    if (printing["id"] == entry["printingId"])
                        set = QString::fromStdString(printing["setCode"]);
            read << QStringList{QString::fromStdString(entry["card"]["name"]),
                                QString::fromStdString(entry["board"]),
                                QString::number(entry["quantity"].get<int>()), set}
                        .join('|');
        }
        // Both lists are sorted, so the order of the entries is not part of this test.
        read.sort();
        entries.sort();
        QCOMPARE(read, entries);
    }

    // Lines that name no card are listed and the rest imported; a text of no known shape, or
    // with no card, or beyond a deck's limits makes no deck.
    void badDeckFilesAreToldApart() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Mauvais", "mauvais-fichier@example.org").is_null());
        std::string list =
            "4 Lightning Bolt\n-2 Annul\n99999999999 Island\n1 " + std::string(10000, 'x') + "\n";
        for (int i = 0; i < 10000; ++i)
            list += "1 Carte inventée " + std::to_string(i) + "\n";
        const Answer partly = api.post("/decks/import", {{"text", list}, {"format", "modern"}});
        QCOMPARE(partly.status, 201);
        // Neither the text nor the request gives a name here, so the deck gets the default one.
        QCOMPARE(partly.body["deck"]["name"], "Deck importé");
        QCOMPARE(partly.body["deck"]["cards"].size(), std::size_t(1));
        QCOMPARE(partly.body["skipped"].size(), std::size_t(3 + 10000));
        QCOMPARE(partly.body["skipped"][0]["line"], 2);
        QCOMPARE(partly.body["skipped"][3]["reason"], "Carte inconnue : Carte inventée 0");

        // True only when the answer is 422 and blames the given field.
        const auto refused = [&](const std::string& text, const char* field) {
            const Answer answer = api.post("/decks/import", {{"text", text}, {"format", "modern"}});
            return answer.status == 422 && answer.body["errors"].contains(field);
        };
        QVERIFY(refused("1 Carte inventée\n", "text"));
        QVERIFY(refused("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]><Deck/>", "text"));
        // One copy over the limit of 250 refuses the whole text, whereas the far larger count in
        // the list above was a single skipped line.
        QVERIFY(refused("251 Lightning Bolt\n", "text"));
        // One line for each different name in the catalogue. The set keeps out further printings
        // of a card, which would only raise a count; more than 1,000 names are needed to pass the
        // limit on entries.
        std::string tooMany;
        std::set<std::string> names;
        for (const json& printing : cataloguePrintings())
            if (names.insert(printing["name"].get<std::string>()).second)
                tooMany += "1 " + printing["name"].get<std::string>() + "\n";
        QVERIFY(names.size() > 1000);
        QVERIFY(refused(tooMany, "text"));
        // The text is good this time, so an unknown format must not be laid to it.
        QVERIFY(!api.post("/decks/import", {{"text", "1 Annul"}, {"format", "casual"}})
                     .body["errors"]
                     .contains("text"));
        QCOMPARE(api.post("/decks/import", {{"format", "modern"}}).status, 422);
        // Of all the imports tried, only the first made a deck.
        QCOMPARE(api.get("/decks").body["data"].size(), std::size_t(1));
    }

    // Exported as text, a deck imports back as the same deck; the other forms say each card as
    // their tools read it; another account's deck is not found.
    void exportsReadBack() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Export", "export-deck@example.org").is_null());
        QVERIFY(!other.registerUser("Curieux", "curieux@example.org").is_null());
        // Has an entry on each board, a line with set and number, and a card name with a comma in
        // it. The forms exported below differ in how they treat exactly these.
        const std::string list = "Commander\n1 Ragavan, Nimble Pilferer\nDeck\n4 Lightning Bolt "
                                 "(M10) 146\n20 Mountain\n1 Zndrsplt, Eye of Wisdom\nSideboard\n"
                                 "2 Annul\nMaybeboard\n1 Duress\n";
        const Answer made = api.post("/decks/import", {{"text", list}, {"format", "legacy"}});
        QCOMPARE(made.status, 201);
        const std::string path =
            "/decks/" + std::to_string(made.body["deck"]["id"].get<std::int64_t>()) + "/export";
        QCOMPARE(other.get(path).status, 404);
        QCOMPARE(api.get(path, {{"format", "pdf"}}).status, 422);

        // Without a format the export is the plain text form, the one an import reads back with no
        // line skipped.
        const Answer text = api.get(path);
        QCOMPARE(text.status, 200);
        const Answer again = api.post("/decks/import", {{"text", text.text}, {"format", "legacy"}});
        QCOMPARE(again.status, 201);
        QVERIFY2(again.body["skipped"].empty(), text.text.c_str());
        // Keeps the card, board and count, in order. The ids of the entries belong to each deck
        // and would differ.
        const auto shape = [](const json& deck) {
            json out = json::array();
            for (const json& entry : deck["cards"])
                out.push_back({entry["card"]["id"], entry["board"], entry["quantity"]});
            return out;
        };
        QCOMPARE(shape(again.body["deck"]), shape(made.body["deck"]));

        // This form ends its lines with a carriage return and a line feed, puts the commander at
        // the very start and leaves the considered cards out.
        const std::string arena = api.get(path, {{"format", "arena"}}).text;
        QVERIFY2(arena.find("Deck\r\n4 Lightning Bolt (M10) 146\r\n") != std::string::npos,
                 arena.c_str());
        QVERIFY(arena.find("Commander\r\n1 Ragavan, Nimble Pilferer (") == 0);
        QVERIFY(arena.find("Duress") == std::string::npos);
        // This form has no headings and no sets: the main deck, a blank line, then the sideboard,
        // with the commander after the sideboard's cards.
        const std::string mtgo = api.get(path, {{"format", "mtgo"}}).text;
        QVERIFY2(mtgo.find("4 Lightning Bolt\r\n20 Mountain\r\n1 Zndrsplt, Eye of Wisdom\r\n\r\n"
                           "2 Annul\r\n1 Ragavan, Nimble Pilferer\r\n") == 0,
                 mtgo.c_str());
        // The comma in Ragavan's name calls for quotes around that field, while plain names go
        // without. The board has a column of its own, so considered cards can be listed here.
        const Answer csv = api.get(path, {{"format", "csv"}});
        QVERIFY(csv.text.find("Count,Name,Set Code,Collector Number,Board\r\n1,\"Ragavan, Nimble "
                              "Pilferer\",") == 0);
        QVERIFY(csv.text.find("4,Lightning Bolt,M10,146,main\r\n") != std::string::npos);
        QVERIFY(csv.text.find(",maybe\r\n") != std::string::npos);
    }

    // A public deck has a read-only page at an unguessable address, with nothing else of the
    // account; made private, the page is gone at once, and made public again it has another.
    void aPublicDeckHasAPageOfItsOwn() {
        ApiClient api(m_server->port());
        ApiClient other(m_server->port());
        QVERIFY(!api.registerUser("Partage", "partage-secret@example.org").is_null());
        QVERIFY(!other.registerUser("Autre partage", "autre-partage@example.org").is_null());
        // The 3 Annul in the collection, and the second deck made below, are there only so that
        // the page can be checked for not showing them.
        QCOMPARE(api.post("/collection/import", {{"text", "3 Annul"}}).status, 200);
        // The name holds markup and an ampersand, to show that the page writes them as text.
        const Answer made = api.post(
            "/decks/import", {{"text", "4 Lightning Bolt\n20 Mountain\nSideboard\n2 Duress\n"},
                              {"format", "modern"},
                              {"name", "<b>Feu</b> & glace"}});
        QCOMPARE(made.status, 201);
        QCOMPARE(api.post("/decks", {{"name", "Deck secret"}, {"format", "modern"}}).status, 201);
        const std::string path =
            "/decks/" + std::to_string(made.body["deck"]["id"].get<std::int64_t>());
        QCOMPARE(made.body["deck"]["publicUrl"], nullptr);
        QCOMPARE(other.patch(path, {{"is_public", true}}).status, 404);
        // A word is refused where true or false is expected. The deck stays private, as the next
        // step is the one that shares it.
        QCOMPARE(api.patch(path, {{"is_public", "oui"}}).status, 422);

        const Answer shared = api.patch(path, {{"is_public", true}});
        QCOMPARE(shared.status, 200);
        QCOMPARE(shared.body["isPublic"], true);
        const std::string url = shared.body["publicUrl"];
        // The address must end in 32 small hexadecimal digits. Only that part is kept, and the
        // page is then asked of the test's own server whatever host the address names.
        const QRegularExpressionMatch slug =
            QRegularExpression("/d/([0-9a-f]{32})$").match(QString::fromStdString(url));
        QVERIFY2(slug.hasMatch(), url.c_str());
        const std::string pagePath = "/d/" + slug.captured(1).toStdString();
        // Sharing a deck that is public already keeps its address, so links handed out go on
        // working.
        QCOMPARE(api.patch(path, {{"is_public", true}}).body["publicUrl"], url);
        QCOMPARE(api.get("/decks").body["data"][0]["publicUrl"], url);

        // This client has not signed in: the page has to open for anyone who has its address.
        ApiClient anybody(m_server->port(), "");
        const Answer page = anybody.get(pagePath);
        QCOMPARE(page.status, 200);
        // Searching from position 0 only asks whether the type starts so; a character set may
        // follow it.
        QVERIFY(page.contentType.rfind("text/html", 0) == 0);
        // 4 + 20 + 2 = 26 cards, the 2 Duress being the sideboard. With 24 cards on the main deck
        // the deck breaks modern's rules, and the page says so.
        for (const char* shown :
             {"&lt;b&gt;Feu&lt;/b&gt; &amp; glace", "modern · 26 cartes", "Courbe de mana",
              "4×</span> Lightning Bolt", "20×</span> Mountain", "Réserve (2)", "Duress",
              "Non conforme aux règles du format modern", "/images/"})
            QVERIFY2(page.text.find(shown) != std::string::npos, shown);
        // Nothing of the account may be found: its email address and name, the other deck, the
        // collection, the token. The deck's id is sought with a slash after it, since its bare
        // digits could match any count on the page.
        for (const std::string& hidden :
             {std::string("partage-secret@example.org"), std::string("Partage<"),
              std::string("Deck secret"), std::string("Annul"), std::string("<b>Feu"), api.token(),
              std::to_string(made.body["deck"]["id"].get<std::int64_t>()) + "/"})
            QVERIFY2(page.text.find(hidden) == std::string::npos, hidden.c_str());

        QCOMPARE(api.patch(path, {{"is_public", false}}).body["publicUrl"], nullptr);
        QCOMPARE(anybody.get(pagePath).status, 404);
        // Shared again, the deck has a new address, and the old one stays gone instead of coming
        // back to life.
        const std::string again = api.patch(path, {{"is_public", true}}).body["publicUrl"];
        QVERIFY(again != url);
        QCOMPARE(anybody.get(pagePath).status, 404);
        // The first is of the right form but belongs to no deck, the second is not of the right
        // form; both get the same answer.
        QCOMPARE(anybody.get("/d/0123456789abcdef0123456789abcdef").status, 404);
        QCOMPARE(anybody.get("/d/court").status, 404);
        // A copy is private until it is shared.
        QCOMPARE(api.post(path + "/copy").body["publicUrl"], nullptr);
        // Cuts off the host and keeps the path for the browser test. The deck has to stay public
        // until then, so this test must not make it private again after this line.
        m_sharedPage = again.substr(again.find("/d/"));
    }

    // The page in a real headless browser, on a desktop and on a phone: it reads as the deck,
    // and its pictures load.
    void thePublicPageInABrowser() {
        const QString chromium = QStandardPaths::findExecutable("chromium");
        if (chromium.isEmpty())
            QSKIP("Chromium is not installed (scripts/setup.sh --tests installs it)");
        // Also the case when this test is run by itself, since the address comes from the test
        // before.
        if (m_sharedPage.empty())
            QSKIP("no page was shared");
        const QString url =
            QString("http://127.0.0.1:%1%2").arg(m_server->port()).arg(m_sharedPage.c_str());
        // A fresh browser profile, used by the runs below one after the other and deleted at the
        // end of the test.
        QTemporaryDir profile;
        // Runs the browser once on the page, with the address as the last argument. It returns
        // false when the browser fails to start, crashes or takes longer than 90 seconds, in which
        // case it is killed. The output is only copied when the caller asks for it.
        const auto run = [&](const QStringList& arguments, QByteArray* output) {
            QProcess browser;
            browser.start(chromium, QStringList{"--headless=new", "--no-sandbox", "--disable-gpu",
                                                "--hide-scrollbars", "--no-first-run",
                                                "--user-data-dir=" + profile.path()} +
                                        arguments + QStringList{url});
            if (!browser.waitForFinished(90000)) {
                browser.kill();
                return false;
            }
            if (output)
                *output = browser.readAllStandardOutput();
            return browser.exitStatus() == QProcess::NormalExit;
        };
        QByteArray dom;
        // The browser prints the page as it has built it, written out again as HTML, so the markup
        // in the deck's name must still appear escaped.
        QVERIFY(run({"--dump-dom"}, &dom));
        for (const char* shown : {"&lt;b&gt;Feu&lt;/b&gt; &amp; glace", "Lightning Bolt",
                                  "Mountain", "Courbe de mana", "Réserve (2)"})
            QVERIFY2(dom.contains(shown), shown);
        // A fixed folder in place of a temporary one, so the pictures can be looked at after the
        // run.
        const QString shots = QDir::temp().filePath("lumora-deck-page");
        QDir().mkpath(shots);
        for (const QSize size : {QSize(1280, 800), QSize(390, 844)}) {
            const QString file =
                shots + QString("/deck-page-%1x%2.png").arg(size.width()).arg(size.height());
            // An old picture would let the test pass even if the browser wrote none this time.
            QFile::remove(file);
            QVERIFY(run({QString("--window-size=%1,%2").arg(size.width()).arg(size.height()),
                         "--screenshot=" + file},
                        nullptr));
            const QImage shot(file);
            QVERIFY2(!shot.isNull(), qPrintable(file));
            // The picture must have exactly the size of the window, one pixel for one.
            QCOMPARE(shot.size(), size);
            // Not a blank page: the deck's text and pictures draw in several colours.
            QSet<QRgb> colours;
            // Looks at every seventh pixel in both directions: 183 by 115 points on the wide
            // window, enough to find the colours without reading the whole picture.
            for (int y = 0; y < shot.height(); y += 7)
                for (int x = 0; x < shot.width(); x += 7)
                    colours.insert(shot.pixel(x, y));
            QVERIFY2(colours.size() > 20, qPrintable(file));
            qInfo() << "screenshot:" << file;
        }
    }

    // The command line differs from the import over HTTP: there an unknown card is listed and the
    // rest imported, here it stops the whole deck.
    void deckImportIsAllOrNothing() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Rien", "rien@example.org").is_null());
        QByteArray output;
        // The first line is good and would make a deck by itself. The exit code is 1, the output
        // names the unknown card, and the account must still have no deck.
        const int code =
            runServerCommand({"import-deck", "--db", m_server->databasePath(), "--email",
                              "rien@example.org", "--name", "Cassé", "--format", "modern", "-"},
                             "4 Lightning Bolt\n3 Carte Imaginaire\n", &output);
        QCOMPARE(code, 1);
        QVERIFY(output.contains("Carte Imaginaire"));
        QVERIFY(api.get("/decks").body["data"].empty());
        // An address without an account also ends in exit code 1.
        QCOMPARE(runServerCommand({"import-deck", "--db", m_server->databasePath(), "--email",
                                   "personne@example.org", "--name", "x", "--format", "modern"},
                                  "1 Annul\n", nullptr),
                 1);
    }

private:
    // The demo catalogue's printings, as its file lists them.
    static const json& cataloguePrintings() {
        // Read and parsed at the first call and kept until the program ends, so the reference
        // returned stays valid and later calls cost nothing.
        static const json catalogue = [] {
            QFile file(QString(LUMORA_CATALOGUE_DIR) + "/cards.json");
            // A file that cannot be opened gives an empty list, which then fails the checks on the
            // number of cards in the tests that use it.
            if (!file.open(QIODevice::ReadOnly))
                return json::array();
            return json::parse(file.readAll().toStdString());
        }();
        return catalogue;
    }

    // Makes a deck named Test through the server's command line, on the database the running
    // server uses, and gives its id. The account must exist already. A failure prints the
    // command's output and returns 0, which is no deck's id, so callers can check for an id above
    // 0.
    std::int64_t importDeck(const std::string& email, const QString& format, const QString& list) {
        QByteArray output;
        const int code =
            runServerCommand({"import-deck", "--db", m_server->databasePath(), "--email",
                              QString::fromStdString(email), "--name", "Test", "--format", format},
                             list.toUtf8(), &output);
        if (code != 0) {
            qWarning() << output;
            return 0;
        }
        // The id is read from the words the command prints, such as deck 12, so a change in that
        // message would make this return 0.
        const QRegularExpressionMatch match = QRegularExpression(R"(deck (\d+))").match(output);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

    // Turns a JSON array of strings into a list Qt Test can compare and print, in the same order.
    // An element that is not a string throws.
    static QStringList names(const json& list) {
        QStringList out;
        for (const json& name : list)
            out << QString::fromStdString(name.get<std::string>());
        return out;
    }

    // Made when the tests begin, not with the object, so a failed start can be reported as a
    // failed check.
    std::unique_ptr<ServerProcess> m_server;
    // Shared by the tests that run once for each row, so that every row registers an address of
    // its own.
    int m_users = 0;
    std::string m_sharedPage; // the address of a public deck's page, for the browser's test
};

// Runs the tests without a graphical application, so no display is needed; QImage can read the
// screenshots without one. The generated file included after it is required because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestServerDecks)
#include "tst_server_decks.moc"

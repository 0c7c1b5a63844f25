/*
 * Runs a real server process and checks over HTTP what it serves under `/carddb`, its card images,
 * and the demo account it was started with. Every test talks to the one server that initTestCase()
 * starts, so they share its database and see each other's changes. The card database tests pass
 * search strings to `/cards/search` and compare the answers with fixed facts of the demo
 * catalogue. The demo tests log in first and hand the token to their client before they read
 * collection data. The price import comes last because it rewrites a past price in the shared
 * database.
 */
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QtTest>
#include <fstream>
#include <set>

using namespace lumora::test;

// Qt Test runs the private slots in the order they are declared, with initTestCase() before and
// cleanupTestCase() after them. A slot whose name ends in `_data` fills the table for the slot of
// the same name, which then runs once for each row.
class TestServerCardDatabase : public QObject {
    Q_OBJECT

private slots:
    // A failed check here keeps Qt Test from running the test slots, so none of them has to check
    // that the server came up.
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        // Three tests further down log in with this same email and password. A change to either
        // value has to be repeated in their login requests.
        m_server = std::make_unique<ServerProcess>(
            QStringList{"--demo-email", "demo@lumora.test", "--demo-password", "demo-secret-42"});
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void frenchTextsAreFoundByExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lang");
        // Zero stands for "no match", which the test expects as a 404 with an error object rather
        // than as a list with no cards.
        QTest::addColumn<int>("count");
        QTest::newRow("French printing") << "Annul"
                                         << "fr" << 1;
        QTest::newRow("other case") << "annul"
                                    << "fr" << 1;
        QTest::newRow("English printing") << "Annul"
                                          << "en" << 1;
        // Names match whole: "Annu" finds nothing although "Annul" exists. Letter case does not
        // count, as the row above shows.
        QTest::newRow("a name is not a prefix") << "Annu"
                                                << "fr" << 0;
        QTest::newRow("unknown card") << "Carte Imaginaire"
                                      << "fr" << 0;
    }
    // Each row becomes a quoted exact-name query, for example `!"annul" lang:fr`. That row must
    // still find the card whose name is spelled "Annul".
    void frenchTextsAreFoundByExactName() {
        QFETCH(QString, name);
        QFETCH(QString, lang);
        QFETCH(int, count);
        ApiClient db(m_server->port(), "/carddb");
        const Answer answer = db.get(
            "/cards/search", {{"q", "!\"" + name.toStdString() + "\" lang:" + lang.toStdString()},
                              {"unique", "prints"},
                              {"order", "released"}});
        if (count == 0) {
            QCOMPARE(answer.status, 404);
            QCOMPARE(answer.body["object"], "error");
            QCOMPARE(answer.body["status"], 404);
            return;
        }
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["object"], "list");
        QCOMPARE(answer.body["total_cards"], count);
        // With a single match, `has_more` must be false, since nothing is left for a second page.
        QCOMPARE(answer.body["has_more"], false);
        const json& card = answer.body["data"][0];
        QCOMPARE(card["lang"], lang.toStdString());
        // The name stays the same for the French printing too. Only `printed_text` carries the
        // translated wording, which is why the last check is limited to French rows.
        QCOMPARE(card["name"], "Annul");
        if (lang == "fr")
            QVERIFY(card["printed_text"].get<std::string>().find("Contrecarrez") !=
                    std::string::npos);
    }

    // Both rows must lead to the same card: an exact-name search accepts the full two-part name or
    // the front face alone, although a mere prefix finds nothing.
    void doubleFacedCardsCarryTheirFaces_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("full name") << "Alrund, God of the Cosmos // Hakka, Whispering Raven";
        QTest::newRow("front face") << "Alrund, God of the Cosmos";
    }
    void doubleFacedCardsCarryTheirFaces() {
        QFETCH(QString, name);
        ApiClient db(m_server->port(), "/carddb");
        const Answer answer =
            db.get("/cards/search", {{"q", "!\"" + name.toStdString() + "\" lang:fr"}});
        // QCOMPARE leaves the slot when it fails, so `data` is indexed only after a 200. An error
        // object has no such list to read from.
        QCOMPARE(answer.status, 200);
        const json& card = answer.body["data"][0];
        QCOMPARE(card["name"], "Alrund, God of the Cosmos // Hakka, Whispering Raven");
        QCOMPARE(card["card_faces"].size(), std::size_t(2));
        // Index 1 is the back face. Finding "Hakka" there shows that each face brings its own
        // printed text instead of the front's text being repeated.
        QVERIFY(card["card_faces"][1]["printed_text"].get<std::string>().find("Hakka") !=
                std::string::npos);
    }

    // Pages as the card database's search does, so that its public clients page through the
    // stand-in: 175 cards a page, `next_page` (an absolute address) while `has_more`, and a page
    // past the end is the database's 404 error object.
    void searchPagesLikeTheCardDatabase() {
        ApiClient db(m_server->port(), "/carddb");
        const Answer first = db.get("/cards/search", {{"q", "lang:en"}});
        QCOMPARE(first.status, 200);
        const int total = first.body["total_cards"];
        // More than 350 cards means at least three pages, so the walk below meets a page that is
        // neither first nor last. With 351 cards the pages hold 175, 175 and 1.
        QVERIFY2(total > 2 * 175, qPrintable(QString::number(total)));
        QCOMPARE(first.body["data"].size(), std::size_t(175));
        QCOMPARE(first.body["has_more"], true);

        // Holds the ids met so far. `insert(...).second` is false for an id already present, so a
        // card repeated within a page or across two pages fails the test at once.
        std::set<std::string> seen;
        int pages = 0;
        Answer page = first;
        // The path taken from `next_page` already begins with `/carddb`, so this client is given
        // an empty prefix while `db` supplies that part itself.
        ApiClient absolute(m_server->port(), "");
        const std::string origin = "http://127.0.0.1:" + std::to_string(m_server->port());
        // A page is counted and its ids collected before `has_more` is looked at, so the last page
        // is included as well. The last page must also leave out `next_page` altogether.
        while (true) {
            ++pages;
            for (const json& card : page.body["data"])
                QVERIFY(seen.insert(card["id"].get<std::string>()).second);
            if (!page.body["has_more"].get<bool>()) {
                QVERIFY(!page.body.contains("next_page"));
                break;
            }
            const std::string next = page.body["next_page"];
            // `rfind(..., 0) == 0` tests for a prefix. It has to hold before the next line cuts
            // off `origin.size()` characters, or the remainder would not be a usable path.
            QVERIFY2(next.rfind(origin + "/carddb/cards/search?", 0) == 0, next.c_str());
            page = absolute.get(next.substr(origin.size()));
            QCOMPARE(page.status, 200);
            // Ends the walk if the server never stops announcing another page. A catalogue of up
            // to 50 pages, or 8750 cards, still passes.
            QVERIFY(pages < 50);
        }
        // Together with the duplicate check, equal counts mean that no card was skipped between
        // pages.
        QCOMPARE(int(seen.size()), total);
        // Integer division rounded up: 525 cards give 699 / 175 = 3 pages, and 526 give 700 / 175
        // = 4.
        QCOMPARE(pages, (total + 174) / 175);

        // `pages + 1` is the first page past the end, the one a client reaches if it goes one step
        // too far.
        const Answer beyond =
            db.get("/cards/search", {{"q", "lang:en"}, {"page", std::to_string(pages + 1)}});
        QCOMPARE(beyond.status, 404);
        QCOMPARE(beyond.body["object"], "error");
        QCOMPARE(beyond.body["code"], "not_found");
        QCOMPARE(beyond.body["status"], 404);
        QVERIFY(beyond.body["details"].is_string());
    }

    // Type line, set and language alone are queries, and narrow any other.
    void searchByTypeSetAndLanguage_data() {
        QTest::addColumn<QString>("q");
        // The field of each returned card that has to contain the `expected` text.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("t:") << "t:dragon"
                            << "type_line"
                            << "Dragon";
        QTest::newRow("s:") << "s:khm"
                            << "set"
                            << "khm";
        // The set code is given in capitals here and is expected to match the lower-case code
        // stored in the cards.
        QTest::newRow("e: with a name") << "e:KHM troll"
                                        << "set"
                                        << "khm";
        QTest::newRow("set:") << "set:mid"
                              << "set"
                              << "mid";
        QTest::newRow("bare lang:fr") << "lang:fr"
                                      << "lang"
                                      << "fr";
    }
    void searchByTypeSetAndLanguage() {
        QFETCH(QString, q);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        ApiClient db(m_server->port(), "/carddb");
        const Answer answer = db.get("/cards/search", {{"q", q.toStdString()}});
        QCOMPARE(answer.status, 200);
        // Without this check an empty list would pass, because the loop below would have nothing
        // to compare.
        QVERIFY(!answer.body["data"].empty());
        // `value()` with an empty default turns a missing field into a text that cannot contain
        // the expected one. The row then fails with the card's name as its message.
        for (const json& card : answer.body["data"])
            QVERIFY2(QString::fromStdString(card.value(key.toStdString(), ""))
                         .contains(expected, Qt::CaseInsensitive),
                     card["name"].get<std::string>().c_str());
    }

    void imagesAreDrawnForEveryPrinting() {
        ApiClient api(m_server->port());
        QVERIFY(!api.registerUser("Image", "image@example.org").is_null());
        const json card = findCard(api, "Tibalt's Trickery");
        const std::string uri = card["printings"][0]["imageUri"];
        // Keeps the part from `/images/` on and drops the scheme, host and port, because the
        // client connects to the server's port by itself.
        const std::string path = uri.substr(uri.find("/images/"));
        ApiClient images(m_server->port(), "");
        const Answer svg = images.get(path);
        QCOMPARE(svg.status, 200);
        QCOMPARE(svg.contentType, "image/svg+xml");
        QVERIFY(svg.text.rfind("<svg", 0) == 0);
        // The apostrophe in the name is looked for as an XML entity, the form in which it has to
        // appear inside the SVG text.
        QVERIFY(svg.text.find("Tibalt&apos;s Trickery") != std::string::npos);
        QVERIFY(svg.text.find("#c8412e") != std::string::npos); // red frame
        QCOMPARE(images.get("/images/999999999.svg").status, 404);
    }

    // The bulk-data listing names the default-cards file; the file is the catalogue's English
    // cards, answers 304 to the version a client holds and its rest to a resumed download.
    void bulkDataListsAFileThatResumes() {
        ApiClient db(m_server->port(), "/carddb");
        const Answer listing = db.get("/bulk-data");
        QCOMPARE(listing.status, 200);
        const json& entry = listing.body["data"][0];
        QCOMPARE(entry["type"], "default_cards");
        const std::string uri = entry["download_uri"];
        ApiClient absolute(m_server->port(), "");
        // As with `next_page`, the listing gives an absolute address. Its path includes
        // `/carddb/`, so the client without a prefix fetches it.
        const std::string path = uri.substr(uri.find("/carddb/"));
        const Answer file = absolute.get(path);
        QCOMPARE(file.status, 200);
        QVERIFY(file.body.is_array() && !file.body.empty());
        // The size announced in the listing must equal the number of bytes received, so a client
        // can rely on it to tell whether its download is complete.
        QCOMPARE(file.text.size(), entry["size"].get<std::size_t>());
        QVERIFY(!file.etag.empty());
        QCOMPARE(db.get("/bulk-data", {}, {{"If-None-Match", listing.etag}}).status, 304);
        QCOMPARE(absolute.get(path, {}, {{"If-None-Match", file.etag}}).status, 304);

        // `If-Range` asks for the rest only if the file still has the version the client began
        // with. For a file of 1000 bytes, `bytes=10-` yields 990 bytes and a Content-Range of
        // `bytes 10-999/1000`, the end being inclusive.
        const Answer rest =
            absolute.get(path, {}, {{"Range", "bytes=10-"}, {"If-Range", file.etag}});
        QCOMPARE(rest.status, 206);
        QCOMPARE(rest.text, file.text.substr(10));
        QCOMPARE(rest.contentRange, "bytes 10-" + std::to_string(file.text.size() - 1) + "/" +
                                        std::to_string(file.text.size()));
        // Another version, or a range that is not a plain number that fits: the whole file.
        for (const httplib::Headers& headers :
             {httplib::Headers{{"Range", "bytes=10-"}, {"If-Range", "\"other\""}},
              httplib::Headers{{"Range", "bytes=99999999999999999999999-"}},
              httplib::Headers{{"Range", "bytes=-5"}}}) {
            // The second header's number is too large for 64 bits. The third is HTTP's form for
            // the last five bytes, which this server answers with the whole file as well.
            const Answer whole = absolute.get(path, {}, headers);
            QCOMPARE(whole.status, 200);
            QCOMPARE(whole.text.size(), file.text.size());
        }
    }

    void demoAccountHoldsSampleData() {
        ApiClient api(m_server->port());
        const Answer login = api.post(
            "/auth/login", {{"email", "demo@lumora.test"}, {"password", "demo-secret-42"}});
        QCOMPARE(login.status, 200);
        // The requests that follow read the account's own data, so the token has to be set before
        // them.
        api.setToken(login.body["token"]);
        const json subCollections = api.get("/sub-collections").body["data"];
        // The counts of sub-collections, goals and decks in this test are those of the demo data
        // and have to change along with it.
        QCOMPARE(subCollections.size(), std::size_t(2));
        for (const json& sc : subCollections)
            QVERIFY(sc["cardCount"].get<int>() > 0);
        const json stats = api.get("/cards/stats").body;
        QVERIFY(stats["owned"].get<int>() > 0);
        // The made-up past: the copies arrived over half a year at moving prices, and today's
        // point is today's value.
        const json value = api.get("/collection/value-history?days=180").body["points"];
        // One point a day, oldest first: index 0 is the first day, when no card was held yet, and
        // index 179 is today.
        QCOMPARE(value.size(), std::size_t(180));
        QCOMPARE(value[0]["cards"], 0);
        QCOMPARE(value[179]["cards"], stats["copies"]);
        QCOMPARE(value[179]["value"], stats["valueEur"]);
        // A set keeps distinct values only, so its size tells on how many different levels the 180
        // points lie. A flat line would leave just one.
        std::set<double> values;
        for (const json& point : value)
            values.insert(point["value"].get<double>());
        QVERIFY2(values.size() > 100, "the demo's value history hardly moves");
        QVERIFY(!api.get("/wishlist").body["data"].empty());
        QCOMPARE(api.get("/goals").body["data"].size(), std::size_t(2));
        const json decks = api.get("/decks").body["data"];
        QCOMPARE(decks.size(), std::size_t(2));
        for (const json& deck : decks)
            QCOMPARE(api.get("/decks/" + std::to_string(deck["id"].get<int>()) + "/validate")
                         .body["valid"],
                     true);
    }

    // The biggest gains and losses of the demo's copies over a month: in order, each one its
    // copies' worth on the first day of the month (at that day's logged price) against now.
    void moversOfTheMonth() {
        ApiClient api(m_server->port());
        const Answer login = api.post(
            "/auth/login", {{"email", "demo@lumora.test"}, {"password", "demo-secret-42"}});
        api.setToken(login.body["token"]);
        const json movers = api.get("/collection/movers").body;
        QCOMPARE(movers["days"], 30);
        const json gains = movers["gains"];
        const json losses = movers["losses"];
        // Also a precondition for the `front()` and `back()` calls below, which are undefined on
        // an empty array.
        QVERIFY(!gains.empty() && !losses.empty());
        QVERIFY(gains.size() <= 10 && losses.size() <= 10);
        for (std::size_t i = 1; i < gains.size(); ++i)
            QVERIFY(gains[i - 1]["change"].get<double>() >= gains[i]["change"].get<double>());
        for (std::size_t i = 1; i < losses.size(); ++i)
            QVERIFY(losses[i - 1]["change"].get<double>() <= losses[i]["change"].get<double>());
        // Gains are sorted downwards, so the last is the smallest, and if it is above zero all of
        // them are. The next line does the same for losses, whose last entry is the one nearest
        // zero.
        QVERIFY(gains.back()["change"].get<double>() > 0);
        QVERIFY(losses.back()["change"].get<double>() < 0);
        // Thirty days back to today takes 31 daily prices: index 0 is the `since` day and index 30
        // is today. Only the top gain and the top loss are recalculated.
        for (const json& mover : {gains.front(), losses.front()}) {
            const json prices =
                api.get("/printings/" + std::to_string(mover["printingId"].get<int>()) +
                        "/prices?days=31")
                    .body["points"];
            QCOMPARE(prices[0]["date"], movers["since"]);
            const double copies = mover["copies"].get<double>();
            // QCOMPARE allows for rounding when it compares doubles, so three copies at 0.10 may
            // come out as slightly more than 0.30.
            QCOMPARE(mover["valueThen"].get<double>(), copies * prices[0]["normal"].get<double>());
            QCOMPARE(mover["valueNow"].get<double>(), copies * prices[30]["normal"].get<double>());
        }
        QCOMPARE(api.get("/collection/movers?days=0").status, 400);
    }

    // A price archive rewrites past days: the server's value history of those days, which it
    // keeps, follows.
    void importedPricesReachTheValueHistory() {
        ApiClient api(m_server->port());
        const Answer login = api.post(
            "/auth/login", {{"email", "demo@lumora.test"}, {"password", "demo-secret-42"}});
        api.setToken(login.body["token"]);
        // Ten points, today at index 9. The import below changes the price at index 7, two days
        // ago, and this copy of the answer is what the new values are compared with.
        const json before = api.get("/collection/value-history?days=10").body["points"];
        json owned;
        const json cards = api.get("/cards?owned=1").body["data"];
        // There is no break, so the last owned printing of the first owned card is used. If none
        // is found, `owned` stays null and the check after the loop fails.
        for (const json& printing : cards[0]["printings"])
            if (printing["owned"] == true)
                owned = printing;
        QVERIFY(owned.is_object());
        const std::string date = before[7]["date"];
        // Any id will do as long as both files use it: one maps it to a price, the other to the
        // `scryfallId` of the owned printing.
        const std::string uuid = "00000000-0000-4000-8000-0000000000d1";
        const QString prices = m_server->tempPath("AllPrices.json");
        // The nested pairs become objects, down to one price of 999.0 for `date`. The unnamed
        // stream is destroyed at the end of the statement, which flushes and closes the file
        // before the command reads it.
        std::ofstream(prices.toStdString())
            << json{{"data",
                     {{uuid,
                       {{"paper",
                         {{"cardmarket", {{"retail", {{"normal", {{date, 999.0}}}}}}}}}}}}}}
                   .dump();
        std::ofstream(m_server->tempPath("AllIdentifiers.json").toStdString()) << json{
            {"data",
             {{uuid, {{"identifiers", {{"scryfallId", owned["scryfallId"]}}}}}}}}.dump();
        QByteArray output;
        // The import runs as a command of its own on the database of the running server, which is
        // not restarted. The answers below therefore show whether the server notices a change made
        // from outside.
        QCOMPARE(runServerCommand({"import-prices", "--db", m_server->databasePath(), prices}, {},
                                  &output),
                 0);
        const json after = api.get("/collection/value-history?days=10").body["points"];
        QCOMPARE(after[6], before[6]);
        // The new price replaces the old one, so the day rises by 999 less what the copy was
        // worth. A copy once priced at 20 adds 979, and the margin of 900 leaves room for old
        // prices up to 99.
        QVERIFY2(after[7]["value"].get<double>() > before[7]["value"].get<double>() + 900,
                 qPrintable(QString::fromStdString(before[7].dump() + " " + after[7].dump())));
        QCOMPARE(after[9], before[9]);
    }

private:
    // A pointer, so that the process starts in initTestCase() and not when the test object is
    // constructed. It is null before that and again after cleanupTestCase().
    std::unique_ptr<ServerProcess> m_server;
};

QTEST_GUILESS_MAIN(TestServerCardDatabase)
#include "tst_server_carddb.moc"

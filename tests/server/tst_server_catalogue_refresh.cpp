// `lumora-server refresh-catalogue`: a newer bulk file adds sets and cards and changes prices,
// while every user's copies, places, wishes and goals stay exactly as they were; a file that
// breaks anywhere changes nothing and says where.
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

#include <fstream>
#include <map>
#include <regex>

using namespace lumora::test;

namespace {

// Builds one card object in the bulk file's shape. The `oracle_id` comes from the name alone, so
// two calls with the same name and different ids are two printings of one card: rb-1 and rb-2 both
// carry "oracle-Refresh Beta". A null `eur` becomes a JSON null price, not an empty text. The
// rarity is fixed to "rare", so each card made here meets the goal set up in initTestCase.
json card(const std::string& id, const std::string& name, const std::string& set, const char* eur) {
    return {{"object", "card"},
            {"id", id},
            {"oracle_id", "oracle-" + name},
            {"name", name},
            {"lang", "en"},
            {"set", set},
            {"set_name", "Set " + set},
            {"collector_number", id},
            {"rarity", "rare"},
            {"released_at", "2026-11-20"},
            {"type_line", "Creature — Elf"},
            {"cmc", 2.0},
            {"colors", {"G"}},
            {"color_identity", {"G"}},
            {"legalities", {{"modern", "legal"}}},
            {"prices", {{"eur", eur ? json(eur) : json()}, {"eur_foil", nullptr}}}};
}

// November's file, and December's: a price moved, a new set came with a new card and a new
// printing of a known one, and a printing someone owns is no longer in it.
const json november = json::array({card("ra-1", "Refresh Alpha", "rf1", "1.00"),
                                   card("rb-1", "Refresh Beta", "rf1", "2.00"),
                                   card("rb-2", "Refresh Beta", "rf1", "3.00")});
// Against November, ra-1 and rb-1 come again (2 updated), ra-2 and rg-1 are new printings, only
// Gamma is a new card, and rb-2 is missing. The order matters as well: the broken-file rows alter
// these objects by index, and the expected messages count them from 1, so index 3 is "card object
// 4".
const json december = json::array(
    {card("ra-1", "Refresh Alpha", "rf1", "1.50"), card("rb-1", "Refresh Beta", "rf1", "2.00"),
     card("ra-2", "Refresh Alpha", "rf2", "0.80"), card("rg-1", "Refresh Gamma", "rf2", "5.00")});

} // namespace

// The slots share one server, one database and one user, and Qt Test runs them in the order they
// are declared. Later slots build on earlier ones: the price histories and the broken files expect
// December's prices, and the broken files also expect generation 2, both left by the first test. A
// new slot that refreshes successfully has to go after those that expect these values.
class TestServerCatalogueRefresh : public QObject {
    Q_OBJECT

private:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path reaches another process. Writing the same name again replaces the file, which the
    // data-driven tests do for each row.
    QString write(const QString& name, const std::string& text) {
        const QString path = m_server->tempPath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path;
    }

    // What a refresh must never touch, as the user reads it, each part as text without the
    // server's address (pictures are named by it, and a restarted server has another port).
    std::map<std::string, std::string> userState() {
        // Gathered under one key per part first, then flattened to text, so that a difference can
        // be reported by the part it is in.
        json state;
        for (const char* path : {"/sub-collections", "/wishlist", "/goals"})
            state[path] = m_api->get(path).body;
        // A goal's progress follows the catalogue (new cards count); what the user set does not.
        for (json& goal : state["/goals"]["data"])
            goal = {{"id", goal["id"]},
                    {"name", goal["name"]},
                    {"filterCriteria", goal["filterCriteria"]}};
        // Only owned printings are kept. Alpha's new printing ra-2 therefore leaves this state
        // alone, while losing rb-2 or its allocation would change it.
        for (const char* name : {"Refresh Alpha", "Refresh Beta"}) {
            json copies = json::array();
            const json card = findCard(*m_api, name);
            for (const json& printing : card["printings"])
                if (printing["owned"] == true)
                    copies.push_back(
                        {printing["id"], printing["quantity"], printing["allocations"]});
            state[name] = copies;
        }
        // The export's lines without their last field, the price of the day.
        for (std::string line : exportLines(*m_api))
            state["export"].push_back(line.substr(0, line.rfind(',')));
        std::map<std::string, std::string> parts;
        static const std::regex address(R"(127\.0\.0\.1:\d+)");
        for (const auto& [what, value] : state.items())
            parts[what] = std::regex_replace(value.dump(), address, "server");
        return parts;
    }

    // Runs the command as a separate process on the database that the test server has open, and
    // returns its exit code: 0 when applied, 1 when a file is refused. All the files go into one
    // command, in the order given.
    int refresh(const QStringList& files, QByteArray* output) {
        return runServerCommand(
            QStringList{"refresh-catalogue", "--db", m_server->databasePath()} + files, {}, output);
    }

    // A server started again reads the catalogue afresh (it may listen on another port).
    bool restart() {
        // Taken before the client is replaced, since the token lives in the old ApiClient. The
        // same user then goes on with the new one without logging in again.
        const std::string token = m_api->token();
        m_server->restart();
        // The port is read only after the restart because it may have changed. References to the
        // previous client are invalid from here on.
        m_api = std::make_unique<ApiClient>(m_server->port());
        m_api->setToken(token);
        return m_server->isRunning();
    }

    // Finds a printing by the id it has in the bulk file; the `id` in the result is the server's
    // own number, which the URLs use. When the card has no such printing the result is JSON null,
    // and a price read from it is null too, so a comparison fails instead of matching by accident.
    json printingOf(const std::string& name, const std::string& scryfallId) {
        const json card = findCard(*m_api, name);
        for (const json& printing : card["printings"])
            if (printing["scryfallId"] == scryfallId)
                return printing;
        return nullptr;
    }

private slots:
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        const QString first = m_files.filePath("november.json");
        // Written before the server starts, because the server takes the path as its first
        // catalogue. That load is the generation 1 the next test begins from.
        std::ofstream(first.toStdString(), std::ios::binary) << november.dump();
        m_server = std::make_unique<ServerProcess>(QStringList{"--catalogue", first});
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
        m_api = std::make_unique<ApiClient>(m_server->port());
        QVERIFY(!m_api->registerUser("Coll", "coll@example.org").is_null());

        // Two copies of Alpha in a binder, the printing of Beta that December drops, Beta on
        // the wishlist, and a goal over the set.
        const std::int64_t alpha = printingId(*m_api, "Refresh Alpha");
        const json beta = findCard(*m_api, "Refresh Beta");
        // Stays 0 when rb-2 is not among Beta's printings, and the check below then stops the
        // set-up before an id of 0 is used in a URL.
        std::int64_t gone = 0;
        for (const json& printing : beta["printings"])
            if (printing["scryfallId"] == "rb-2")
                gone = printing["id"];
        QVERIFY(gone > 0 && alpha > 0);
        const std::int64_t binder =
            m_api->post("/sub-collections", {{"name", "Classeur"}}).body["data"]["id"];
        QCOMPARE(m_api->post("/collection/printings/" + std::to_string(alpha)).status, 200);
        QCOMPARE(m_api
                     ->patch("/collection/printings/" + std::to_string(alpha) + "/allocation",
                             {{"sub_collection_id", binder}, {"quantity", 2}})
                     .status,
                 200);
        QCOMPARE(m_api->post("/collection/printings/" + std::to_string(gone)).status, 200);
        // A wish names the card, whereas the copies above name a printing. Both kinds of reference
        // have to survive the refresh.
        QCOMPARE(m_api->post("/wishlist", {{"card_id", beta["id"]}, {"priority", 1}}).status, 201);
        QCOMPARE(
            m_api
                ->post("/goals", {{"name", "Les rares"}, {"filter_criteria", {{"rarity", "rare"}}}})
                .status,
            201);
    }
    void cleanupTestCase() {
        // The client goes before the server it talks to. Resetting a null pointer does nothing, so
        // this also holds when the set-up ended early.
        m_api.reset();
        m_server.reset();
    }

    void newerFileAddsAndUpdatesAndKeepsWhatUsersHave() {
        // The server holds more than November's cards, so the counts are compared with this first
        // answer and not with fixed numbers.
        const json first = m_api->get("/catalogue").body;
        QCOMPARE(first["generation"], 1);
        // Ten characters is the length of a YYYY-MM-DD date without a time.
        QCOMPARE(first["pricesDate"].get<std::string>().size(), std::size_t(10));
        // Has to be read before the refresh, as it is the reference for the comparison at the end.
        const auto before = userState();
        QByteArray output;
        QCOMPARE(refresh({write("december.json", december.dump())}, &output), 0);
        // The printings of the demo catalogue that the server also holds are no longer listed.
        QVERIFY2(output.contains("1 cards and 2 printings added, 2 printings updated"),
                 output.constData());
        // Every printing but the two December names again, Beta's second among them.
        const std::string unlisted =
            std::to_string(first["printings"].get<int>() - 2) + " no longer listed";
        // The two added printings do not enter this count. With 10 printings at first, ra-1 and
        // rb-1 are named again and the message says 8, whatever December adds.
        QVERIFY2(output.contains(unlisted.c_str()), output.constData());
        QVERIFY(restart());

        const json second = m_api->get("/catalogue").body;
        QCOMPARE(second["generation"], 2);
        // Two more, not one: ra-2 and rg-1 are added, and rb-2 still counts although the file no
        // longer names it.
        QCOMPARE(second["printings"], first["printings"].get<int>() + 2);
        QCOMPARE(second["cards"], first["cards"].get<int>() + 1);
        // The one new set is rf2, which both added printings belong to.
        QCOMPARE(second["sets"], first["sets"].get<int>() + 1);
        QVERIFY(second["updatedAt"] >= first["updatedAt"]);
        QCOMPARE(printingOf("Refresh Alpha", "ra-1")["priceEur"], 1.5);
        QCOMPARE(printingOf("Refresh Alpha", "ra-2")["priceEur"], 0.8);
        QCOMPARE(printingOf("Refresh Gamma", "rg-1")["priceEur"], 5.0);
        // The printing no longer in the file is still there, and still owned.
        QCOMPARE(findCard(*m_api, "Refresh Beta")["printings"].size(), std::size_t(2));
        const auto after = userState();
        for (const auto& [what, value] : before)
            QVERIFY2(after.at(what) == value,
                     qPrintable(QString::fromStdString(what + ": " + value + " became " +
                                                       after.at(what))));
    }

    // The refresh logged today's prices; today's value of the collection is what its stats say,
    // at the same prices. Bad windows are refused as every parameter is.
    void historiesAnswerOverHttp() {
        const std::int64_t alpha = printingOf("Refresh Alpha", "ra-1")["id"];
        // Points run from the oldest day to today, so with days=2 index 1 is today and index 0
        // yesterday. Nothing was logged yesterday, hence the null. Today saw both 1.00 from
        // November and 1.50 from December, and the later price is the one shown.
        const json prices =
            m_api->get("/printings/" + std::to_string(alpha) + "/prices?days=2").body;
        QCOMPARE(prices["printingId"], alpha);
        QCOMPARE(prices["currency"], "eur");
        QCOMPARE(prices["points"].size(), std::size_t(2));
        QCOMPARE(prices["points"][1]["normal"], 1.5);
        QCOMPARE(prices["points"][0]["normal"], nullptr);
        // Without a `days` parameter the answer covers 90 days.
        QCOMPARE(
            m_api->get("/printings/" + std::to_string(alpha) + "/prices").body["points"].size(),
            std::size_t(90));

        const json stats = m_api->get("/cards/stats").body;
        // Of the 30 points, index 29 is today and index 28 yesterday, before the user had any
        // cards. A day without cards counts 0, unlike a day without a price, which is null.
        const json value = m_api->get("/collection/value-history?days=30").body;
        QCOMPARE(value["currency"], "eur");
        QCOMPARE(value["points"].size(), std::size_t(30));
        QCOMPARE(value["points"][29]["value"], stats["valueEur"]);
        QCOMPARE(value["points"][29]["cards"], stats["copies"]);
        QCOMPARE(value["points"][28]["cards"], 0);

        // Both ends of the range (0 is too small, 3651 too large), a value that is not a number
        // and a currency that is not accepted. The query doubles as the failure text, so a failing
        // entry can be told from the others.
        for (const char* query :
             {"/collection/value-history?days=0", "/collection/value-history?days=3651",
              "/collection/value-history?days=abc", "/collection/value-history?currency=gbp"}) {
            const auto answer = m_api->get(query);
            QCOMPARE(answer.status, 400);
            QVERIFY2(answer.body["message"].get<std::string>().starts_with("Le paramètre"), query);
        }
        QCOMPARE(m_api->get("/printings/999999/prices").status, 404);
        // A client of its own that has no token; m_api would send the registered user's.
        ApiClient anonymous(m_server->port());
        QCOMPARE(anonymous.get("/collection/value-history").status, 401);
    }

    // A price archive adds its days to the log, as changes only; its printings that the
    // catalogue lacks are counted and skipped. A damaged archive changes nothing.
    void priceArchiveIsImported() {
        const QString dir = QStringLiteral(LUMORA_SERVER_FIXTURES "/prices");
        QByteArray output;
        QCOMPARE(runServerCommand(
                     {"import-prices", "--db", m_server->databasePath(), dir + "/AllPrices.json"},
                     {}, &output),
                 0);
        // Three rows match the changes in the five days checked below: the first price, the rise
        // to 1.2 on the third day and the fall to 1.1 on the fifth. The days between repeat the
        // price before them and need no row.
        QVERIFY2(output.contains("prices imported for 1 printings (3 rows in the price log); 2 "),
                 output.constData());

        const std::int64_t alpha = printingOf("Refresh Alpha", "ra-1")["id"];
        // The window is sized so that its first point is this day: if today is 10 days later,
        // daysTo gives 10 and 11 days are asked for, both ends included. The current day is taken
        // in UTC, so the local time zone cannot shift the count.
        const QDate first(2026, 9, 1);
        const std::string path =
            "/printings/" + std::to_string(alpha) + "/prices?days=" +
            std::to_string(first.daysTo(QDateTime::currentDateTimeUtc().date()) + 1);
        const json eur = m_api->get(path).body["points"];
        QCOMPARE(eur[0]["date"], "2026-09-01");
        QStringList normal;
        for (int day = 0; day < 5; ++day)
            normal << QString::fromStdString(eur[day]["normal"].dump() + "/" +
                                             eur[day]["foil"].dump());
        // Each entry is normal/foil for one day. The second and fourth days show the price carried
        // forward from the day before. A missing price would read "null" here and fail the
        // comparison.
        QCOMPARE(normal, (QStringList{"1.0/2.0", "1.0/2.0", "1.2/2.0", "1.2/2.0", "1.1/2.0"}));
        // Today's price, from the refresh, is still there.
        QCOMPARE(eur.back()["normal"], 1.5);
        // The same days in the other currency; the requests without a `currency` parameter
        // answered in euros.
        QCOMPARE(m_api->get(path + "&currency=usd").body["points"][0]["normal"], 1.3);
    }

    void damagedPriceArchiveChangesNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        std::ifstream in(LUMORA_SERVER_FIXTURES "/prices/AllPrices.json");
        const json archive = json::parse(in);
        const std::string uuid = "00000000-0000-4000-8000-00000000a001";
        // Copies the whole archive for each row, so a row has exactly one bad entry and the
        // changes do not add up. A date the archive lacks is added, one it has is overwritten.
        const auto with = [&](const char* date, const json& price) {
            json changed = archive;
            changed["data"][uuid]["paper"]["cardmarket"]["retail"]["normal"][date] = price;
            return QByteArray::fromStdString(changed.dump());
        };
        QTest::newRow("negative") << with("2026-09-04", -1.5)
                                  << QByteArray("retail.normal.2026-09-04: the price -1.5 is not");
        QTest::newRow("not a number")
            << with("2026-09-04", "1,50") << QByteArray("the price \"1,50\" is not a number");
        // Well formed but not in the calendar, so checking the pattern of digits alone would let
        // it through. The next row is the opposite case: a real day, but too far off.
        QTest::newRow("not a date")
            << with("2026-02-30", 1.0) << QByteArray("\"2026-02-30\" is not a date");
        QTest::newRow("out of range")
            << with("2999-01-01", 1.0) << QByteArray("the date 2999-01-01 is out of range");
        const std::string text = archive.dump();
        // The expected 0 goes with where the middle of the text falls, so a change to the fixture
        // can call for another number here.
        QTest::newRow("cut short") << QByteArray::fromStdString(text.substr(0, text.size() / 2))
                                   << QByteArray("not valid JSON after 0 entries");
    }
    void damagedPriceArchiveChangesNothing() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        const std::int64_t alpha = printingOf("Refresh Alpha", "ra-1")["id"];
        // Asks for almost ten years, so that a row written for an earlier day before the import
        // failed would show in the comparison, not only one for recent days.
        const std::string path = "/printings/" + std::to_string(alpha) + "/prices?days=3650";
        const json before = m_api->get(path).body;
        // The file name is part of the test, as the message must contain it.
        const QString archive = write("AllPrices.json", file.toStdString());
        QByteArray output;
        // The identifiers file is named explicitly because the altered archive is in the server's
        // temporary directory, away from the other fixtures.
        QCOMPARE(
            runServerCommand({"import-prices", "--db", m_server->databasePath(), "--identifiers",
                              QStringLiteral(LUMORA_SERVER_FIXTURES "/prices/AllIdentifiers.json"),
                              archive},
                             {}, &output),
            1);
        QVERIFY2(output.contains(message), output.constData());
        QVERIFY2(output.contains("AllPrices.json"), output.constData());
        QCOMPARE(m_api->get(path).body, before);
    }

    // Broken files: each is refused with where it broke, and the catalogue stays as it was.
    void brokenFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        json changed = december;
        // A price the catalogue never had. The other card rows are copied from this one, so if the
        // objects before the broken one were applied, ra-1 would show 9.99 where the test expects
        // 1.5.
        changed[0]["prices"]["eur"] = "9.99";
        const std::string text = changed.dump();
        json twice = changed;
        // Repeats index 1, rb-1, at the end. The four objects before it are complete and valid,
        // and the fault only appears at the fifth.
        twice.push_back(changed[1]);
        json noId = changed;
        noId[3].erase("id");
        json wrongType = changed;
        wrongType[2]["mtgo_id"] = "abc";
        // Forty characters fall within the last of the four objects, which is much longer than
        // that, so three whole objects come before the cut.
        QTest::newRow("cut short") << QByteArray::fromStdString(text.substr(0, text.size() - 40))
                                   << QByteArray("not valid JSON after 3 card objects");
        QTest::newRow("not JSON") << QByteArray("<html>Service unavailable</html>")
                                  << QByteArray("not valid JSON after 0 card objects");
        // This one is valid JSON; only its outermost value is wrong, an object where an array is
        // needed. It therefore has a message of its own.
        QTest::newRow("not an array") << QByteArray(R"({"object":"list"})")
                                      << QByteArray("is not a JSON array of card objects");
        QTest::newRow("an id twice in a file")
            << QByteArray::fromStdString(twice.dump())
            << QByteArray("card object 5: the id rb-1 comes a second");
        QTest::newRow("no id") << QByteArray::fromStdString(noId.dump())
                               << QByteArray("card object 4: no \"id\" text");
        QTest::newRow("wrong type") << QByteArray::fromStdString(wrongType.dump())
                                    << QByteArray("card object 3: \"mtgo_id\" is not a whole");
    }
    void brokenFileChangesNothing() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        const auto before = userState();
        QByteArray output;
        // A good file first: the broken one must not half-apply after it either.
        json good = december;
        // Another marker: if the good file were applied by itself, rb-1 would read 7.77 instead of
        // the 2.0 checked below.
        good[1]["prices"]["eur"] = "7.77";
        QCOMPARE(
            refresh({write("good.json", good.dump()), write("broken.json", file.toStdString())},
                    &output),
            1);
        QVERIFY2(output.contains(message), output.constData());
        QVERIFY2(output.contains("broken.json"), output.constData());
        // Makes the server read the database again, so the checks see what is stored and not an
        // index loaded before the refused command.
        QVERIFY(restart());
        QCOMPARE(printingOf("Refresh Alpha", "ra-1")["priceEur"], 1.5);
        QCOMPARE(printingOf("Refresh Beta", "rb-1")["priceEur"], 2.0);
        QCOMPARE(m_api->get("/catalogue").body["generation"], 2);
        QCOMPARE(userState(), before);
    }

    // A refresh killed while it writes leaves the database as it was.
    void killedRefreshChangesNothing() {
        const json catalogueBefore = m_api->get("/catalogue").body;
        const auto before = userState();
        const QString path = m_server->tempPath("large.json");
        {
            std::ofstream out(path.toStdString(), std::ios::binary);
            // Strips December's outer brackets so that more objects can follow in the same array:
            // "[a,b]" has 5 characters, and 3 of them from position 1 give "a,b".
            out << '[' << december.dump().substr(1, december.dump().size() - 2);
            // 80000 printings of 20000 cards in 50 sets: each name comes four times, "Large 1" for
            // i = 1, 20001, 40001 and 60001. The size is there to keep the command busy past the
            // wait below; if it finishes sooner, raise this number.
            for (int i = 0; i < 80000; ++i)
                out << ','
                    << card("large-" + std::to_string(i), "Large " + std::to_string(i % 20000),
                            "lg" + std::to_string(i % 50), "0.10")
                           .dump();
            out << ']';
        }
        // Started directly, since the refresh() helper, hidden by this name here, only returns
        // once the command has ended and leaves nothing to kill.
        QProcess refresh;
        refresh.start(LUMORA_SERVER_BIN,
                      {"refresh-catalogue", "--db", m_server->databasePath(), path});
        QVERIFY(refresh.waitForStarted(10000));
        QTest::qWait(700);
        // A command that had already finished would have committed its work, and the kill would
        // prove nothing. SIGKILL cannot be caught, so the process gets no chance to undo anything
        // itself.
        QVERIFY2(refresh.state() == QProcess::Running,
                 "the refresh ended before it could be killed: the file is too small");
        ::kill(pid_t(refresh.processId()), SIGKILL);
        // The process must be gone before the server is restarted on the same database. The exit
        // status then confirms that the signal ended it and not an ordinary error.
        QVERIFY(refresh.waitForFinished(10000));
        QCOMPARE(refresh.exitStatus(), QProcess::CrashExit);

        QVERIFY(restart());
        // Compares the whole answer, so the generation, the counts and the time of the last update
        // must all be unchanged.
        QCOMPARE(m_api->get("/catalogue").body, catalogueBefore);
        QVERIFY(findCard(*m_api, "Large 1").is_null());
        QCOMPARE(userState(), before);
    }

    // A running server answers from the new catalogue without a restart: it notices the new
    // generation and swaps its index in. One that does not look (polling off) still answers
    // from the catalogue it read.
    void runningServerSwapsToTheNewCatalogue() {
        // A second server on the same database, with an interval of 0 to turn its polling off. The
        // user's token works on it too, because the account is in the database they share.
        ServerProcess still({"--catalogue-poll-ms", "0"}, m_server->databasePath());
        QVERIFY2(still.isRunning(), qPrintable(still.errorOutput()));
        ApiClient stale(still.port());
        stale.setToken(m_api->token());
        const std::int64_t generation = m_api->get("/catalogue").body["generation"];

        // December's cards plus one, so the only thing to look for is Delta.
        json january = december;
        january.push_back(card("rd-1", "Refresh Delta", "rf3", "4.00"));
        QByteArray output;
        QCOMPARE(refresh({write("january.json", january.dump())}, &output), 0);
        // Checked without waiting: the new generation is expected as soon as the command has
        // ended, while the cards may still come from the old index until the poll notices it. That
        // is why only the search below is given 10 seconds.
        QCOMPARE(m_api->get("/catalogue").body["generation"], generation + 1);
        QVERIFY2(
            QTest::qWaitFor([&] { return !findCard(*m_api, "Refresh Delta").is_null(); }, 10000),
            "the running server did not take the new catalogue");
        QCOMPARE(printingOf("Refresh Delta", "rd-1")["priceEur"], 4.0);
        // Asked only after the polling server has swapped, so the other one had at least as long
        // to change and did not.
        QVERIFY(findCard(stale, "Refresh Delta").is_null());
    }

private:
    // Declared first and so destroyed last: the directory is deleted with this object, and it
    // holds the catalogue file the server was started with.
    QTemporaryDir m_files;
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ApiClient> m_api;
};

// Runs the slots under a QCoreApplication, which gives QProcess and the qWait calls an event loop
// without needing a display. The .moc include has to stay because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestServerCatalogueRefresh)
#include "tst_server_catalogue_refresh.moc"

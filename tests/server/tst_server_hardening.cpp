// Hostile and malformed requests: each gets a clean 4xx with a French message (never a 500, never
// the text of an exception), and the server goes on answering everyone else.
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/server_process.h"

#include <QtTest>
#include <future>

using namespace lumora::test;

namespace {

// What send() hands back. The status stays 0 when no HTTP response came, so a dropped connection
// fails the comparison with the expected status instead of passing for an answer.
struct RawAnswer {
    int status = 0;
    httplib::Headers headers;
    std::string body;
};

} // namespace

// The slots share one server and one account, Alice's, and QtTest runs them in the order they are
// declared, so copies imported by an earlier slot are still hers in a later one. A slot that
// counts what is owned registers an account of its own, and one that needs other server options
// starts its own ServerProcess.
class TestServerHardening : public QObject {
    Q_OBJECT

private slots:
    // A failed check here makes QtTest leave out the test slots, which is why they use m_server
    // and m_api without looking for null.
    void initTestCase() {
        LUMORA_SKIP_WITHOUT_STORE();
        m_server = std::make_unique<ServerProcess>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorOutput()));
        m_api = std::make_unique<ApiClient>(m_server->port());
        QVERIFY(!m_api->registerUser("Alice", "alice@example.org").is_null());
    }
    // This runs even when initTestCase stopped early; resetting an empty pointer does nothing. The
    // client goes before the server it talks to.
    void cleanupTestCase() {
        m_api.reset();
        m_server.reset();
    }

    // The values of a row must come in the order and with the types of these columns. JSON bodies
    // that cannot be parsed expect 400, and those that parse but hold a refused value expect 422.
    void hostileRequestsAnswerCleanly_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");

        // Rows without a body need this typed value: a plain "" streamed into a row becomes a
        // QString, which does not fit the QByteArray column.
        const QByteArray none;
        // Bytes that are not UTF-8 in the query string.
        for (const char* key : {"colors", "rarity", "sort", "search", "format_legal"})
            QTest::addRow("%s=%%FF", key)
                << "GET" << QString("/api/v1/cards?%1=%FF").arg(key) << none << true << 400;
        QTest::newRow("carddb q=%FF") << "GET"
                                      << "/carddb/cards/search?q=%FF%FE" << none << false << 400;
        // Malformed escapes in the query string are named, not read as they come.
        QTest::newRow("search=%ZZ") << "GET"
                                    << "/api/v1/cards?search=%ZZ" << none << true << 400;
        // An escape cut short: one hex digit, then the end of the value. newRow takes its name as
        // it stands, while addRow above reads a printf format, hence the doubled percent sign
        // there.
        QTest::newRow("price_min=1%2") << "GET"
                                       << "/api/v1/cards?price_min=1%2" << none << true << 400;
        // The escape itself is well formed here; what is refused is the NUL it stands for.
        QTest::newRow("search=%00") << "GET"
                                    << "/api/v1/cards?search=gold%00" << none << true << 400;
        QTest::newRow("carddb q=%00") << "GET"
                                      << "/carddb/cards/search?q=a%00" << none << false << 400;
        QTest::newRow("carddb q=%G1") << "GET"
                                      << "/carddb/cards/search?q=%G1" << none << false << 400;
        // Numbers no double can hold, signed in or not.
        QTest::newRow("login 1e309")
            << "POST"
            << "/api/v1/auth/login" << QByteArray(R"({"email":"a@b.fr","password":1e309})") << false
            << 400;
        // The number sits in a field meant for text, yet 400 is expected and not 422: reading the
        // body fails before the field counts for anything.
        QTest::newRow("register -1e309")
            << "POST"
            << "/api/v1/auth/register" << QByteArray(R"({"name":-1e309})") << false << 400;
        QTest::newRow("wishlist card_id 1e309")
            << "POST"
            << "/api/v1/wishlist" << QByteArray(R"({"card_id":1e309})") << true << 400;
        // An integer above 2^63 - 1 would wrap round to a negative one.
        QTest::newRow("wishlist priority 2^63")
            << "POST"
            << "/api/v1/wishlist" << QByteArray(R"({"card_id":1,"priority":9223372036854775808})")
            << true << 422;
        // The largest unsigned 64-bit value. Read as a signed one it would become -1, as 2^63 in
        // the row above would become -2^63.
        QTest::newRow("goal target 2^64 - 1")
            << "POST"
            << "/api/v1/goals" << QByteArray(R"({"name":"x","target_count":18446744073709551615})")
            << true << 422;
        // Control characters in one-line texts.
        QTest::newRow("NUL in a name")
            << "POST"
            << "/api/v1/auth/register"
            << QByteArray(R"({"name":"Al\u0000ice","email":"nul@example.org",)"
                          R"("password":"motdepasse1","password_confirmation":"motdepasse1"})")
            << false << 422;
        // The part before the NUL is a well-formed address, so a check that stopped at the NUL, as
        // C string functions do, would let this one through.
        QTest::newRow("NUL in an e-mail")
            << "POST"
            << "/api/v1/auth/register"
            << QByteArray(R"({"name":"Nul","email":"nul@example.org\u0000x",)"
                          R"("password":"motdepasse1","password_confirmation":"motdepasse1"})")
            << false << 422;
        QTest::newRow("escape in a sub-collection name")
            << "POST"
            << "/api/v1/sub-collections" << QByteArray(R"({"name":"a\u001bb"})") << true << 422;
        // Invalid UTF-8 inside a JSON body.
        QTest::newRow("bad UTF-8 in a body")
            << "POST"
            << "/api/v1/sub-collections" << QByteArray("{\"name\":\"\xff\xfe\"}") << true << 400;
        // An exact name with nothing in it names no card.
        QTest::newRow("carddb q=!\"\"")
            << "GET"
            << "/carddb/cards/search?q=%21%22%22" << none << false << 400;
    }
    // Runs once per row. The status comes first, then the places where an exception's text could
    // leak, then the message, and last a normal request to show the server outlived the hostile
    // one.
    void hostileRequestsAnswerCleanly() {
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);

        const RawAnswer answer =
            send(method.toStdString(), target.toStdString(), body.toStdString(), signedIn);
        QCOMPARE(answer.status, status);
        // cpp-httplib can put the text of an exception that escaped a handler in this header, so
        // its presence means the error was not turned into a proper answer.
        for (const auto& [name, value] : answer.headers)
            QVERIFY2(name != "EXCEPTION_WHAT", value.c_str());
        // With false as third argument, parse returns a discarded value instead of throwing, so a
        // body that is not JSON fails the next check and is shown in its message.
        const json parsed = json::parse(answer.body, nullptr, false);
        QVERIFY2(!parsed.is_discarded(), answer.body.c_str());
        // The carddb mimics the card database's own error shape.
        const std::string message = parsed.value("message", parsed.value("details", ""));
        QVERIFY2(!message.empty(), answer.body.c_str());
        QVERIFY(message.find("what()") == std::string::npos);
        stillServes();
    }

    // The page parameter before it is well formed, so the message has to pick out the parameter
    // that holds the bad escape, not just the first one.
    void aMalformedEscapeIsNamed() {
        const RawAnswer answer = send("GET", "/api/v1/cards?page=1&search=dr%ZZagon", "", true);
        QCOMPARE(answer.status, 400);
        const std::string message = json::parse(answer.body).value("message", "");
        QVERIFY2(message.find("« search »") != std::string::npos, message.c_str());
    }

    // One line of 30,000 characters used to overflow the stack of the line parser.
    void aVeryLongImportLineIsSkippedWithItsReason() {
        // A count, a blank and 30,000 letters. The good line after it shows that the import goes
        // on past the one it skips.
        const std::string longLine = "1 " + std::string(30000, 'a');
        const Answer answer =
            m_api->post("/collection/import", {{"text", longLine + "\n4 Lightning Bolt"}});
        QCOMPARE(answer.status, 200);
        // The count is in copies, not lines: the single good line asks for 4.
        QCOMPARE(answer.body["imported"].get<int>(), 4);
        QCOMPARE(answer.body["skipped"].size(), std::size_t(1));
        const json skipped = answer.body["skipped"][0];
        QVERIFY(skipped["reason"].get<std::string>().find("trop longue") != std::string::npos);
        // The skipped line is echoed in shortened form; otherwise the answer would carry all
        // 30,002 characters back.
        QVERIFY(skipped["raw"].get<std::string>().size() < 200);
        stillServes();
    }

    // Lines full of blanks used to take seconds each: eight such imports at once held every
    // request thread. They are read in time linear in their length now, and others are served.
    void blankFilledLinesDoNotHoldTheServer() {
        std::string text;
        for (int i = 0; i < 50; ++i)
            text += "1 Lightning" + std::string(4000, ' ') + "Bolt (M10) 146\n";
        // The destructor of a future made by std::async waits for its task, so a failed check that
        // returns early still lets the imports finish before the test object can go away. The
        // tasks return a status because QCOMPARE, which leaves its function with a bare return,
        // cannot be used in a lambda that returns int.
        std::vector<std::future<int>> imports;
        for (int i = 0; i < 8; ++i)
            imports.push_back(std::async(std::launch::async, [this, text] {
                ApiClient client(m_server->port());
                client.setToken(m_api->token());
                client.setTimeout(20);
                return client.post("/collection/import", {{"text", text}}).status;
            }));
        // A bounded wait: a server stuck parsing would not answer within it.
        ApiClient other(m_server->port());
        other.setToken(m_api->token());
        other.setTimeout(10);
        // Asked before the imports are collected, so it competes with those still running.
        QCOMPARE(other.get("/auth/me").status, 200);
        for (auto& import : imports)
            QCOMPARE(import.get(), 200);
    }

    // Setting no copies of a printing one does not own records nothing.
    void noCopiesOfAnUnownedPrintingStaysUnowned() {
        // A new account is needed: Alice already owns Lightning Bolts from the import tests above,
        // and the count of 0 below would not hold for her.
        ApiClient bob(m_server->port());
        QVERIFY(!bob.registerUser("Bob", "bob@example.org").is_null());
        const std::int64_t printing = printingId(bob, "Lightning Bolt");
        const Answer answer =
            bob.patch("/collection/printings/" + std::to_string(printing) + "/allocation",
                      {{"sub_collection_id", nullptr}, {"quantity", 0}});
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body["owned"].get<bool>(), false);
        // Read back through another route, so that a row recorded with 0 copies would show even if
        // the first answer said otherwise.
        const Answer stats = bob.get("/cards/stats");
        QCOMPARE(stats.status, 200);
        QCOMPARE(stats.body["owned"].get<int>(), 0);
    }

    // One database connection for four request threads: requests wait for it in turn, reads and
    // writes alike, and none of them needs a second one at the same time (which would hang).
    void requestsShareASmallPoolOfConnections() {
        ServerProcess server({"--db-connections", "1"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient owner(server.port());
        QVERIFY(!owner.registerUser("Pool", "pool@example.org").is_null());
        // The catalogue must hold at least 24 red cards: the size check below stops the test
        // otherwise, as the final count relies on 24 different printings.
        const Answer page = owner.get("/cards", {{"per_page", "24"}, {"colors", "R"}});
        QCOMPARE(page.status, 200);
        std::vector<std::int64_t> printings;
        for (const json& card : page.body["data"])
            printings.push_back(card["printings"][0]["id"]);
        QCOMPARE(printings.size(), std::size_t(24));

        // Declared after the server, the owner and the printings, so on an early return its
        // futures are destroyed, and their threads waited for, before the objects the tasks hold
        // by reference.
        std::vector<std::future<int>> clients;
        for (std::size_t c = 0; c < 6; ++c)
            clients.push_back(std::async(std::launch::async, [&, c] {
                ApiClient api(server.port());
                api.setToken(owner.token());
                int failures = 0;
                // Each client takes every sixth printing from its own start: client 0 gets 0, 6,
                // 12 and 18. The 24 printings are so shared out 4 to a client, with none posted
                // twice.
                for (std::size_t i = c; i < printings.size(); i += 6) {
                    // The comparison adds 1 for each status other than 200, so the sum is the
                    // number of failed requests.
                    failures +=
                        api.post("/collection/printings/" + std::to_string(printings[i])).status !=
                        200;
                    failures += api.get("/cards", {{"owned", "1"}}).status != 200;
                    failures += api.get("/cards/stats").status != 200;
                }
                return failures;
            }));
        for (auto& client : clients)
            QCOMPARE(client.get(), 0);
        // One copy was posted for each printing; a write that was answered 200 but lost would
        // leave fewer than 24.
        QCOMPARE(owner.get("/cards/stats").body["owned"].get<int>(), 24);
    }

    // Long imports beside another account's writes, with a short busy timeout: a write that
    // cannot get the database in time answers 503 with Retry-After, never 500; imports hold the
    // database only while they write, so the other account gets through.
    void aBusyDatabaseAnswers503NeverA500() {
        ServerProcess server({"--busy-timeout-ms", "50"});
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient importer(server.port());
        QVERIFY(!importer.registerUser("Importer", "importer@example.org").is_null());
        ApiClient other(server.port());
        QVERIFY(!other.registerUser("Other", "other@example.org").is_null());
        const std::int64_t printing = printingId(other, "Lightning Bolt");

        std::string text;
        const char* names[] = {"Lightning Bolt (M10) 146", "Counterspell", "Demonic Tutor",
                               "Ragavan, Nimble Pilferer"};
        // The four names take turns, 10,000 lines each, which keeps the imports busy while the
        // requests below go out.
        for (int i = 0; i < 40000; ++i)
            text += std::string("1 ") + names[i % 4] + "\n";

        std::vector<std::future<std::pair<int, bool>>> imports;
        for (int i = 0; i < 3; ++i)
            imports.push_back(std::async(std::launch::async, [&server, &importer, text] {
                // A bare httplib client, because the Retry-After header has to be read from the
                // response. No response at all gives status 0, which fails the last check of this
                // test.
                httplib::Client client("127.0.0.1", server.port());
                client.set_read_timeout(60, 0);
                const httplib::Headers headers = {{"Authorization", "Bearer " + importer.token()}};
                const auto result = client.Post("/api/v1/collection/import", headers,
                                                json{{"text", text}}.dump(), "application/json");
                return std::make_pair(result ? result->status : 0,
                                      result && result->has_header("Retry-After"));
            }));

        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(30, 0);
        const httplib::Headers headers = {{"Authorization", "Bearer " + other.token()}};
        const std::string path = "/api/v1/collection/printings/" + std::to_string(printing);
        int served = 0;
        // Posts and deletes alternate on the one printing. A delete can follow a post that was
        // turned away with 503, so other statuses are not compared: whatever is neither 500 nor
        // 503 counts as served.
        for (int i = 0; i < 40; ++i) {
            const auto result = i % 2 == 0 ? client.Post(path, headers, "", "application/json")
                                           : client.Delete(path, headers);
            QVERIFY(result);
            QVERIFY2(result->status != 500, result->body.c_str());
            if (result->status == 503)
                QVERIFY(result->has_header("Retry-After"));
            else
                ++served;
        }
        // Without this, a server that answered 503 to all 40 requests would pass.
        QVERIFY(served > 0);
        for (auto& import : imports) {
            const auto [status, retryAfter] = import.get();
            QVERIFY2(status == 200 || (status == 503 && retryAfter),
                     qPrintable(QString::number(status)));
        }
    }

private:
    // Opens a new connection for each call, outside ApiClient, so that a row can set the target,
    // the body and the sign-in freely. A method other than GET is sent as POST.
    RawAnswer send(const std::string& method, const std::string& target, const std::string& body,
                   bool signedIn) {
        httplib::Client client("127.0.0.1", m_server->port());
        client.set_read_timeout(10, 0);
        httplib::Headers headers = {{"Accept", "application/json"}};
        if (signedIn)
            headers.emplace("Authorization", "Bearer " + m_api->token());
        httplib::Result result = method == "GET"
                                     ? client.Get(target, headers)
                                     : client.Post(target, headers, body, "application/json");
        RawAnswer answer;
        if (result) {
            answer.status = result->status;
            answer.headers = result->headers;
            answer.body = result->body;
        }
        return answer;
    }

    // A failed QCOMPARE here marks the running test as failed but returns only from this helper.
    // Callers go on after it, so it belongs at the end of a slot.
    void stillServes() {
        const Answer me = m_api->get("/auth/me");
        QCOMPARE(me.status, 200);
    }

    // Members are destroyed in reverse order, so m_api must stay below m_server to go first.
    std::unique_ptr<ServerProcess> m_server;
    std::unique_ptr<ApiClient> m_api;
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestServerHardening)
#include "tst_server_hardening.moc"

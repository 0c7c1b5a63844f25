/*
 * Exercises ApiClient against a scripted HTTP server and a scripted token store, checking what
 * goes out on the wire, how answers are decoded and which error a failure turns into. A typical
 * test builds a Rig, registers replies with on(), awaits a request with await or awaitFailure,
 * then inspects the answer along with the requests the server recorded and the store's read and
 * write counts. Slots ending in _data supply the rows for the test of the same name, which Qt Test
 * runs once per row. Replies must be registered before the request that needs them is awaited.
 */
#include "core/api/api_client.h"
#include "support/await_failure.h"
#include "support/scripted_http_server.h"
#include "support/scripted_token_store.h"
#include "support/unanswered_endpoint.h"

#include <QNetworkProxy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = ApiError::Kind;

// Qt Test keeps column values in QVariant, so types used with addColumn and QFETCH must be known
// to the meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)
Q_DECLARE_METATYPE(ApiError::Kind)
Q_DECLARE_METATYPE(lumora::QueryParams)
Q_DECLARE_METATYPE(lumora::test::ScriptedReply)
Q_DECLARE_METATYPE(lumora::test::ScriptedTokenStore::Mode)

namespace {

// The smallest model the typed accessors can decode, so that the tests check how a response is
// unwrapped and not a real model's fields. An id that is missing, a string or a fraction such as
// 1.0 throws.
struct Item {
    qint64 id = 0;
    static Item fromJson(const Json& json) {
        const auto id = json.find("id");
        if (id == json.end() || !id->is_number_integer())
            throw DecodeError(QStringLiteral("id"), QStringLiteral("expected an integer"));
        return {id->get<qint64>()};
    }
    // QCOMPARE needs this to compare whole lists of items.
    bool operator==(const Item&) const = default;
};

// Short limits keep the time-out cases quick; the app's own defaults are 10 s / 30 s, and 10 s
// for the store.
ApiConfig testConfig(const QUrl& baseUrl, std::chrono::milliseconds connect = 300ms,
                     std::chrono::milliseconds receive = 300ms) {
    return ApiConfig{baseUrl, connect, receive};
}

// Without a token the store has no entry, and requests then go out without an Authorization
// header.
std::shared_ptr<ScriptedTokenStore> testStore(std::optional<QString> token = std::nullopt) {
    return std::make_shared<ScriptedTokenStore>(std::move(token), 300ms);
}

// Everything one client test needs: a server, a store and a client talking to that server.
struct Rig {
    explicit Rig(std::optional<QString> token = std::nullopt,
                 std::chrono::milliseconds connect = 300ms,
                 std::chrono::milliseconds receive = 300ms)
        : store(testStore(std::move(token)))
        , client(testConfig(server.url(), connect, receive), store) {}

    // The order of these members matters: the client is built from the server's URL and the store,
    // so both must exist before it. Destruction runs the other way, so the client goes while its
    // server is still there.
    ScriptedHttpServer server;
    std::shared_ptr<ScriptedTokenStore> store;
    ApiClient client;
};

// Comparing the compact text makes member order and number form count, and a mismatch prints both
// documents.
QString dump(const Json& json) {
    return QString::fromStdString(json.dump());
}

QString bodyText(const ResponseBody& body) {
    // A body that is not text gives an empty string, so the comparison fails with a readable
    // message where std::get would throw.
    const auto* text = std::get_if<QString>(&body);
    return text ? *text : QString();
}

} // namespace

class TestApiClient : public QObject {
    Q_OBJECT
private slots:
    void defaultConfigurationUsesProductionLimits();

    // Request step
    void sendsAcceptAndBearerFromStore_data();
    void sendsAcceptAndBearerFromStore();
    void readsTheStoreOnceAndFollowsEveryChange();
    void aSignOutDuringTheTokenWriteWins();
    void failingOrHangingStoreFailsTheRequest_data();
    void failingOrHangingStoreFailsTheRequest();
    void refusesPlainHttpOffLoopbackBeforeSending();

    // Requests on the wire
    void methodsPathsAndQueries_data();
    void methodsPathsAndQueries();
    void jsonBodyKeepsMemberOrder_data();
    void jsonBodyKeepsMemberOrder();
    void concurrentRequestsGetTheirOwnAnswers();

    // Statuses and bodies
    void statusDecidesSuccess_data();
    void statusDecidesSuccess();
    void refusalTextIsTheServersOwnMessage_data();
    void refusalTextIsTheServersOwnMessage();
    void unauthorizedIsAnOrdinaryFailure();
    void contentTypeDecidesDecoding_data();
    void contentTypeDecidesDecoding();
    void textWhereJsonExpectedFailsDecoding();
    void malformedJson_data();
    void malformedJson();
    void wrappedAndBareListsAreEqual();

    // Transport failures and time-outs
    void receiveTimeout_data();
    void receiveTimeout();
    void perRequestReceiveTimeout_data();
    void perRequestReceiveTimeout();
    void connectTimeout_data();
    void connectTimeout();
    void refusedConnectionIsConnectionError();
    void destroyingTheClientCancelsRequests();
};

// The other tests pass their own limits, so only this one notices a change to the defaults.
void TestApiClient::defaultConfigurationUsesProductionLimits() {
    const ApiConfig config;
    QCOMPARE(config.connectTimeout, 10s);
    QCOMPARE(config.receiveTimeout, 30s);
}

void TestApiClient::sendsAcceptAndBearerFromStore_data() {
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<std::optional<QByteArray>>("authorization");
    QTest::newRow("no entry, no header") << std::optional<QString>() << std::optional<QByteArray>();
    QTest::newRow("token") << std::optional<QString>("abc.123")
                           << std::optional<QByteArray>("Bearer abc.123");
    // An entry that exists but is empty is not the same as no entry: the header is still sent,
    // with nothing after "Bearer ".
    QTest::newRow("empty text still sent")
        << std::optional<QString>(QString("")) << std::optional<QByteArray>("Bearer ");
}

void TestApiClient::sendsAcceptAndBearerFromStore() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(std::optional<QByteArray>, authorization);
    Rig rig(stored);
    rig.server.on("GET", "/api/v1/auth/me", ScriptedReply::json({{"id", 1}}));

    await(rig.client.get("/auth/me"));

    // The count is checked first because QCOMPARE leaves the test on a mismatch, so first() is not
    // reached with an empty list.
    QCOMPARE(rig.server.requests().size(), 1);
    const RecordedRequest& request = rig.server.requests().first();
    QCOMPARE(request.header("Accept"), std::optional<QByteArray>("application/json"));
    QCOMPARE(request.header("Authorization"), authorization);
}

// The keychain is read once; a sign-in's token and a sign-out's erasure reach the very next
// request from memory, and saving the token the keychain already holds writes nothing.
void TestApiClient::readsTheStoreOnceAndFollowsEveryChange() {
    Rig rig;
    rig.server.on("GET", "/api/v1/cards/stats", ScriptedReply::json(Json::object()));
    rig.server.on("POST", "/api/v1/auth/login", ScriptedReply::json({{"token", "fresh"}}));

    // Sent while the store is still empty, so requests[0] must carry no Authorization header.
    await(rig.client.post("/auth/login", Json{{"email", "a@b.c"}}));
    await(rig.store->saveToken("fresh"));
    await(rig.client.get("/cards/stats"));
    // Saves the same token a second time: the next request must still carry it, and the write
    // count below must not move.
    await(rig.store->saveToken("fresh"));
    await(rig.client.get("/cards/stats"));
    await(rig.store->clearAll());
    await(rig.client.get("/cards/stats"));

    const auto& requests = rig.server.requests();
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests[0].header("Authorization"), std::nullopt);
    QCOMPARE(requests[1].header("Authorization"), std::optional<QByteArray>("Bearer fresh"));
    QCOMPARE(requests[2].header("Authorization"), std::optional<QByteArray>("Bearer fresh"));
    QCOMPARE(requests[3].header("Authorization"), std::nullopt);
    QCOMPARE(rig.store->reads(), 1);
    QCOMPARE(rig.store->writes(), 2); // the token once, and its erasure
}

// A sign-out while the sign-in's token is still being written: the token the app keeps is the
// sign-out's none, whichever the keychain finishes last.
void TestApiClient::aSignOutDuringTheTokenWriteWins() {
    Rig rig;
    // The write starts under Hang and stays pending, while the erasure that follows starts under
    // Answer and completes. Releasing the write afterwards makes it the last to finish, the order
    // in which a late token could come back. QCoro tasks start when called, so saveToken is
    // already under way before the mode changes.
    rig.store->setMode(ScriptedTokenStore::Mode::Hang);
    auto signIn = rig.store->saveToken("fresh");
    rig.store->setMode(ScriptedTokenStore::Mode::Answer);
    await(rig.store->clearAll());
    rig.store->releaseHanging();
    // The sign-in's save must have ended before the token is read, or the check could pass merely
    // because the write was still pending.
    await(std::move(signIn));
    QCOMPARE(await(rig.store->getToken()), std::optional<QString>());
}

// The two ways a read can let a request down: an error, and silence, which only the store's own
// 300 ms limit brings to an end.
void TestApiClient::failingOrHangingStoreFailsTheRequest_data() {
    QTest::addColumn<ScriptedTokenStore::Mode>("mode");
    QTest::newRow("read fails") << ScriptedTokenStore::Mode::Fail;
    QTest::newRow("read never answers") << ScriptedTokenStore::Mode::Hang;
}

void TestApiClient::failingOrHangingStoreFailsTheRequest() {
    QFETCH(ScriptedTokenStore::Mode, mode);
    // The token's text is chosen so that it can be searched for in the error message below.
    Rig rig(QStringLiteral("late"));
    rig.server.on("GET", "/api/v1/decks", ScriptedReply::json(Json::array()));
    rig.store->setMode(mode);

    const auto error = awaitFailure<ApiError>(rig.client.get("/decks"), 5000);
    QCOMPARE(error.kind(), Kind::Other);
    QVERIFY2(error.text().contains(u"stockage sécurisé"), qPrintable(error.text()));
    QVERIFY2(!error.text().contains(u"late"), "the token must not appear in an error text");
    // There is no status because no request was sent: the client gives up rather than going on
    // without a token.
    QCOMPARE(error.status(), std::nullopt);
    QCOMPARE(rig.server.requests().size(), 0);

    // A read that answers after the request gave up is dropped, and the client goes on working.
    rig.store->releaseHanging();
    rig.store->setMode(ScriptedTokenStore::Mode::Answer);
    // Lets a released read deliver its late answer now, before the next request starts a read of
    // its own.
    QCoreApplication::processEvents();
    await(rig.client.get("/decks"));
    QCOMPARE(rig.server.requests().size(), 1);
    const auto authorization = rig.server.requests().first().header("Authorization");
    // The failure was not remembered as "no token": the second request asks the store again and
    // gets the entry.
    QCOMPARE(authorization.value_or("(none)"), QByteArray("Bearer late"));
}

void TestApiClient::refusesPlainHttpOffLoopbackBeforeSending() {
    // Route all traffic through the scripted server as a proxy: anything the client sent, even
    // to a name that does not resolve, would show up there.
    ScriptedHttpServer proxy;
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port()));
    // The application proxy is global to the process. The guard resets it even when a failed check
    // returns early, so later tests do not go through a server that no longer exists.
    const auto restoreProxy = qScopeGuard([] { QNetworkProxy::setApplicationProxy({}); });

    const auto store = testStore(QStringLiteral("secret-token"));
    ApiClient remote(testConfig(QUrl("http://backend.example.com/api/v1")), store);
    const auto error = awaitFailure<ApiError>(remote.get("/cards"));
    QCOMPARE(error.kind(), Kind::Other);
    QVERIFY2(error.text().contains(u"HTTPS"), qPrintable(error.text()));
    // The refusal comes before the store is consulted, so the token is not even loaded for an
    // address it may not be sent to.
    QCOMPARE(store->reads(), 0);

    // The proxy does see what the client is allowed to send (loopback never goes through a
    // proxy, so the control is an https address): silence above means nothing was sent.
    ApiClient secure(testConfig(QUrl("https://backend.example.com/api/v1")), store);
    // Only the fact that it fails matters here; the error itself is not examined.
    awaitFailure<ApiError>(secure.get("/cards"));
    QCOMPARE(proxy.requests().size(), 1);
    // For an https address Qt first asks the proxy to open a tunnel, so what the proxy records is
    // a CONNECT and not the GET.
    QCOMPARE(proxy.requests().first().method, QByteArray("CONNECT"));
    // Both clients share this store, so the single read belongs to the https request.
    QCOMPARE(store->reads(), 1);
}

void TestApiClient::methodsPathsAndQueries_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QueryParams>("query");
    QTest::addColumn<QByteArray>("target");
    // Covers the encoding rules in one target: a space becomes +, while &, the comma and the UTF-8
    // bytes of É are percent-encoded. 5.0 keeps its decimal, booleans are spelled out, and
    // parameters stay in the order given.
    QTest::newRow("get with query")
        << QByteArray("GET") << "/cards"
        << QueryParams{{"q", QStringLiteral("Éclair & co")},
                       {"page", 2},
                       {"owned", true},
                       {"min_price", 5.0},
                       {"colors", "W,U"}}
        << QByteArray("/api/v1/cards?q=%C3%89clair+%26+co&page=2&owned=true&min_price=5.0"
                      "&colors=W%2CU");
    QTest::newRow("get without query")
        << QByteArray("GET") << "/decks" << QueryParams{} << QByteArray("/api/v1/decks");
    QTest::newRow("delete with query")
        << QByteArray("DELETE") << "/decks/4/cards/77" << QueryParams{{"is_sideboard", false}}
        << QByteArray("/api/v1/decks/4/cards/77?is_sideboard=false");
    QTest::newRow("post") << QByteArray("POST") << "/collection/printings/12" << QueryParams{}
                          << QByteArray("/api/v1/collection/printings/12");
    QTest::newRow("patch") << QByteArray("PATCH") << "/goals/6" << QueryParams{}
                           << QByteArray("/api/v1/goals/6");
}

void TestApiClient::methodsPathsAndQueries() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QueryParams, query);
    QFETCH(QByteArray, target);
    Rig rig;
    // The reply is registered under the path alone, while the check at the end compares the full
    // target, query included.
    const QByteArray routePath = target.split('?').first();
    rig.server.on(method, routePath, ScriptedReply::empty(204));

    // Any method other than GET, DELETE and POST falls to the last branch, so a row with a new one
    // needs a branch here or it is sent as PATCH.
    QCoro::Task<ApiResponse> task = method == "GET"      ? rig.client.get(path, query)
                                    : method == "DELETE" ? rig.client.del(path, query)
                                    : method == "POST"   ? rig.client.post(path)
                                                         : rig.client.patch(path, Json::object());
    const ApiResponse response = await(std::move(task));

    QCOMPARE(response.status(), 204);
    QCOMPARE(rig.server.requests().size(), 1);
    QCOMPARE(rig.server.requests().first().method, method);
    QCOMPARE(rig.server.requests().first().target, target);
}

void TestApiClient::jsonBodyKeepsMemberOrder_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("post") << QByteArray("POST");
    QTest::newRow("patch") << QByteArray("PATCH");
}

void TestApiClient::jsonBodyKeepsMemberOrder() {
    QFETCH(QByteArray, method);
    Rig rig;
    // The reply wraps its record in "data", which record() unwraps; bareRecord() is for answers
    // that are the record itself.
    rig.server.on(method, "/api/v1/wishlist/3", ScriptedReply::json({{"data", {{"id", 3}}}}));
    // The members are deliberately out of alphabetical order, so a sorting JSON type would show.
    // 5.0 must not shrink to 5, and null must be sent, not left out.
    Json body;
    body["zeta"] = 1;
    body["alpha"] = 5.0;
    body["max_price"] = 12.5;
    body["notes"] = nullptr;
    // This is 2^53 + 1, which a double cannot hold: passing through one would turn it into
    // 9007199254740992.
    body["card_id"] = 9007199254740993LL;
    body["name"] = "Éclair";

    const ApiResponse response = await(method == "POST" ? rig.client.post("/wishlist/3", body)
                                                        : rig.client.patch("/wishlist/3", body));

    QCOMPARE(response.record<Item>().id, 3);
    const RecordedRequest& request = rig.server.requests().first();
    QCOMPARE(request.header("Content-Type"), std::optional<QByteArray>("application/json"));
    QCOMPARE(request.body, QByteArray(R"({"zeta":1,"alpha":5.0,"max_price":12.5,"notes":null,)"
                                      R"("card_id":9007199254740993,"name":"Éclair"})"));
}

void TestApiClient::concurrentRequestsGetTheirOwnAnswers() {
    Rig rig(QStringLiteral("tok"));
    // Answers come back in the reverse order of the requests.
    for (int i = 1; i <= 3; ++i) {
        // The delays come to 140, 80 and 20 ms, all well inside the 300 ms receive limit.
        rig.server.on(
            "GET", "/api/v1/goals/" + QByteArray::number(i) + "/progress",
            ScriptedReply::json({{"id", i}}).after(std::chrono::milliseconds(200 - 60 * i)));
    }
    // All three are started before the first is awaited, so they are in flight together.
    auto first = rig.client.get("/goals/1/progress");
    auto second = rig.client.get("/goals/2/progress");
    auto third = rig.client.get("/goals/3/progress");

    QCOMPARE(await(std::move(first)).bareRecord<Item>().id, 1);
    QCOMPARE(await(std::move(second)).bareRecord<Item>().id, 2);
    QCOMPARE(await(std::move(third)).bareRecord<Item>().id, 3);
    // Three reads and not one: each request begins before an earlier read has answered, so none
    // finds the token in memory yet.
    QCOMPARE(rig.store->reads(), 3);
}

void TestApiClient::statusDecidesSuccess_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("success");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("201") << 201 << true;
    // 299 is not a status in common use; it shows that the range counts as success and not a list
    // of known codes.
    QTest::newRow("299") << 299 << true;
    QTest::newRow("400") << 400 << false;
    QTest::newRow("404") << 404 << false;
    QTest::newRow("422") << 422 << false;
    QTest::newRow("500") << 500 << false;
}

void TestApiClient::statusDecidesSuccess() {
    QFETCH(int, status);
    QFETCH(bool, success);
    Rig rig;
    // Both outcomes get the same body, so nothing but the status can decide between them.
    const Json body{{"message", "état"}};
    rig.server.on("GET", "/api/v1/cards/stats", ScriptedReply::json(body, status));

    if (success) {
        const ApiResponse response = await(rig.client.get("/cards/stats"));
        QCOMPARE(response.status(), status);
        QCOMPARE(dump(response.bareObject()), dump(body));
        return;
    }
    const auto error = awaitFailure<ApiError>(rig.client.get("/cards/stats"));
    QCOMPARE(error.kind(), Kind::BadResponse);
    QCOMPARE(error.status(), std::optional<int>(status));
    // Checked before the body is dereferenced on the next line.
    QVERIFY(error.jsonBody());
    QCOMPARE(dump(*error.jsonBody()), dump(body));
    QCOMPARE(error.text(), QStringLiteral("état"));
}

// A refusal reads as what the server said; its status only when it said nothing readable.
void TestApiClient::refusalTextIsTheServersOwnMessage_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("text");
    // The fallback text, expected in each row where the body offers no usable message.
    const QString bare = QStringLiteral("Le serveur a répondu 404 (Not Found)");
    QTest::newRow("message") << ScriptedReply::json({{"message", "Objectif introuvable."}}, 404)
                             << "Objectif introuvable.";
    QTest::newRow("error") << ScriptedReply::json({{"error", "Carte inconnue."}}, 404)
                           << "Carte inconnue.";
    QTest::newRow("error object") << ScriptedReply::json(
                                         {{"error", {{"message", "Deck introuvable."}}}}, 404)
                                  << "Deck introuvable.";
    // An empty "message" is passed over, and the first text of the first field under "errors" is
    // used; the second, "x", is ignored.
    QTest::newRow("first of errors")
        << ScriptedReply::json({{"message", ""}, {"errors", {{"name", {"Nom requis.", "x"}}}}}, 404)
        << "Nom requis.";
    QTest::newRow("nothing said") << ScriptedReply::json(Json::object(), 404) << bare;
    // A message made only of spaces counts as nothing said.
    QTest::newRow("blank message") << ScriptedReply::json({{"message", "  "}}, 404) << bare;
    // Markup from an error page must not be shown to the user as if it were a message.
    QTest::newRow("not json") << ScriptedReply::text("<h1>Not Found</h1>", "text/html", 404)
                              << bare;
}

void TestApiClient::refusalTextIsTheServersOwnMessage() {
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, text);
    Rig rig;
    rig.server.on("GET", "/api/v1/goals/7", reply);
    QCOMPARE(awaitFailure<ApiError>(rig.client.get("/goals/7")).text(), text);
}

void TestApiClient::unauthorizedIsAnOrdinaryFailure() {
    Rig rig(QStringLiteral("expired"));
    rig.server.on("GET", "/api/v1/auth/me",
                  ScriptedReply::json({{"message", "Unauthenticated."}}, 401));

    const auto error = awaitFailure<ApiError>(rig.client.get("/auth/me"));

    QCOMPARE(error.kind(), Kind::BadResponse);
    QCOMPARE(error.status(), std::optional<int>(401));
    QVERIFY(error.jsonBody());
    QCOMPARE(dump(*error.jsonBody()), QStringLiteral(R"({"message":"Unauthenticated."})"));
    QCOMPARE(rig.server.requests().size(), 1); // no retry
    // The client leaves the token in place on a 401: it neither erases nor rewrites it.
    QCOMPARE(rig.store->token().value_or("(none)"), QStringLiteral("expired"));
    QCOMPARE(rig.store->writes(), 0);
}

void TestApiClient::contentTypeDecidesDecoding_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plainText");
    QTest::addColumn<QString>("expected"); // "json:<dump>", "text:<text>" or "none"

    const QByteArray object = R"({"b":1,"a":[true]})";
    QTest::newRow("json") << QByteArray("application/json") << object << false
                          << R"(json:{"b":1,"a":[true]})";
    QTest::newRow("json with charset") << QByteArray("application/json; charset=utf-8") << object
                                       << false << R"(json:{"b":1,"a":[true]})";
    // A subtype ending in +json is JSON as well, which is how problem documents are labelled.
    QTest::newRow("json suffix") << QByteArray("application/problem+json") << object << false
                                 << R"(json:{"b":1,"a":[true]})";
    QTest::newRow("json type in capitals")
        << QByteArray("Application/JSON") << object << false << R"(json:{"b":1,"a":[true]})";
    // The caller's request for plain text outranks the content type, and the bytes come through
    // unparsed.
    QTest::newRow("json asked as text")
        << QByteArray("application/json") << object << true << R"(text:{"b":1,"a":[true]})";
    QTest::newRow("csv") << QByteArray("text/csv; charset=utf-8")
                         << QByteArray("nom;set\nÉclair;M21") << true << "text:nom;set\nÉclair;M21";
    QTest::newRow("html") << QByteArray("text/html") << QByteArray("<h1>502</h1>") << false
                          << "text:<h1>502</h1>";
    // The reverse case: text that happens to parse as JSON stays text, since the header decides
    // and not the content.
    QTest::newRow("json-looking text")
        << QByteArray("text/plain") << object << false << R"(text:{"b":1,"a":[true]})";
    // C3 announces a second byte but a space follows, so it becomes one U+FFFD and the space
    // survives; FF can never occur in UTF-8 and becomes another.
    QTest::newRow("invalid utf-8 replaced")
        << QByteArray("text/plain") << QByteArray("caf\xC3 \xFF!") << true
        << QStringLiteral("text:caf\uFFFD \uFFFD!");
    // An empty body is its own case, not a parse failure, even when the header promises JSON.
    QTest::newRow("empty json body")
        << QByteArray("application/json") << QByteArray() << false << "none";
    QTest::newRow("empty text body") << QByteArray("text/csv") << QByteArray() << true << "none";
}

void TestApiClient::contentTypeDecidesDecoding() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plainText);
    QFETCH(QString, expected);
    Rig rig;
    rig.server.on("GET", "/api/v1/collection/export", ScriptedReply::text(bytes, contentType));

    const ApiResponse response =
        await(rig.client.get("/collection/export", {}, RequestOptions{{}, {}, plainText}));

    // Stays "none" when the body holds neither of the two alternatives tested below.
    QString actual = QStringLiteral("none");
    if (const auto* json = std::get_if<Json>(&response.body()))
        actual = QStringLiteral("json:") + QString::fromStdString(json->dump());
    else if (const auto* text = std::get_if<QString>(&response.body()))
        actual = QStringLiteral("text:") + *text;
    QCOMPARE(actual, expected);
}

void TestApiClient::textWhereJsonExpectedFailsDecoding() {
    Rig rig;
    // The content is a valid wrapped list, so only its being delivered as text can make decoding
    // fail.
    rig.server.on("GET", "/api/v1/wishlist", ScriptedReply::text(R"({"data": [{"id": 1}]})"));

    // The request itself succeeds; the error appears only once the caller asks for typed data.
    const ApiResponse response = await(rig.client.get("/wishlist"));

    QVERIFY_THROWS_EXCEPTION(DecodeError, response.list<Item>());
    QVERIFY_THROWS_EXCEPTION(DecodeError, response.record<Item>());
}

void TestApiClient::malformedJson_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<ApiError::Kind>("kind");
    // With a success status the broken body is the failure, so the kind is Other. With a 500 the
    // status has already settled it, and the unreadable body does not change the kind.
    QTest::newRow("success status") << 200 << Kind::Other;
    QTest::newRow("failure status") << 500 << Kind::BadResponse;
}

void TestApiClient::malformedJson() {
    QFETCH(int, status);
    QFETCH(ApiError::Kind, kind);
    Rig rig;
    // Cut off after a comma, as a truncated answer would be.
    const QByteArray broken = R"({"data": [{"id": 1},)";
    rig.server.on("GET", "/api/v1/goals", ScriptedReply::rawJson(broken, status));

    const auto error = awaitFailure<ApiError>(rig.client.get("/goals"));

    QCOMPARE(error.kind(), kind);
    QCOMPARE(error.status(), std::optional<int>(status));
    // The unreadable body is kept as text for diagnostics.
    QCOMPARE(bodyText(error.body()), QString::fromUtf8(broken));
}

void TestApiClient::wrappedAndBareListsAreEqual() {
    Rig rig;
    // The same items are served bare on one route and under "data" on the other, and list() must
    // accept both.
    const Json items = Json::parse(R"([{"id": 4}, {"id": 8}])");
    rig.server.on("GET", "/api/v1/decks", ScriptedReply::json(items));
    rig.server.on("GET", "/api/v1/goals", ScriptedReply::json({{"data", items}}));

    const QList<Item> bare = await(rig.client.get("/decks")).list<Item>();
    const QList<Item> wrapped = await(rig.client.get("/goals")).list<Item>();

    // Compared with literal values first, so that two lists wrong in the same way, both empty for
    // instance, do not pass.
    QCOMPARE(bare, (QList<Item>{{4}, {8}}));
    QCOMPARE(wrapped, bare);
}

void TestApiClient::receiveTimeout_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::newRow("never answers") << ScriptedReply::stall();
    // Here the server does begin its answer, so the limit must also cover the wait for the rest of
    // it.
    QTest::newRow("stops after the headers")
        << ScriptedReply::json({{"data", Json::array()}}).thenStall();
}

void TestApiClient::receiveTimeout() {
    QFETCH(ScriptedReply, reply);
    // The connect limit is the shorter one: were the connect phase not left once the request
    // went out, this would read as a connection time-out.
    Rig rig({}, 200ms, 600ms);
    rig.server.on("GET", "/api/v1/cards", reply);

    const auto error = awaitFailure<ApiError>(rig.client.get("/cards"));

    QCOMPARE(error.kind(), Kind::ReceiveTimeout);
    // Empty in both rows, even in the one where a reply had begun to arrive.
    QCOMPARE(error.status(), std::nullopt);
    QCOMPARE(rig.server.requests().size(), 1);
}

void TestApiClient::perRequestReceiveTimeout_data() {
    QTest::addColumn<int>("clientLimitMs");
    QTest::addColumn<int>("requestLimitMs"); // 0: no per-request limit
    QTest::addColumn<int>("answerAfterMs");
    QTest::addColumn<bool>("success");
    // The answer takes 900 ms in the first three rows. A client limit of 300 fails, a request
    // limit of 3000 rescues it, and one of 150 fails although the client would allow 3000. The
    // request's limit thus replaces the client's in both directions; it is neither the smaller nor
    // the larger of the two.
    QTest::newRow("client limit applies") << 300 << 0 << 900 << false;
    QTest::newRow("longer per-request limit") << 300 << 3000 << 900 << true;
    QTest::newRow("shorter per-request limit") << 3000 << 150 << 900 << false;
    QTest::newRow("answer in time") << 3000 << 0 << 50 << true;
}

void TestApiClient::perRequestReceiveTimeout() {
    QFETCH(int, clientLimitMs);
    QFETCH(int, requestLimitMs);
    QFETCH(int, answerAfterMs);
    QFETCH(bool, success);
    Rig rig({}, 300ms, std::chrono::milliseconds(clientLimitMs));
    rig.server.on(
        "POST", "/api/v1/collection/import",
        ScriptedReply::json({{"imported", 3}}).after(std::chrono::milliseconds(answerAfterMs)));
    // A row with 0 leaves the option unset, which is what makes the client's own limit apply.
    RequestOptions options;
    if (requestLimitMs > 0)
        options.receiveTimeout = std::chrono::milliseconds(requestLimitMs);

    auto task = rig.client.post("/collection/import", Json{{"text", "4 Éclair"}}, options);

    if (success) {
        QCOMPARE(dump(await(std::move(task)).bareObject()), QStringLiteral(R"({"imported":3})"));
    } else {
        QCOMPARE(awaitFailure<ApiError>(std::move(task)).kind(), Kind::ReceiveTimeout);
    }
}

void TestApiClient::connectTimeout_data() {
    QTest::addColumn<int>("connectMs");
    QTest::addColumn<int>("receiveMs");
    QTest::newRow("connect limit shorter") << 300 << 5000;
    // The receive limit must not run before there is a connection.
    QTest::newRow("receive limit shorter") << 900 << 200;
}

void TestApiClient::connectTimeout() {
    QFETCH(int, connectMs);
    QFETCH(int, receiveMs);
    UnansweredEndpoint endpoint;
    // The endpoint depends on a full listen queue leaving handshakes unanswered. Where the kernel
    // completes them anyway there is no connect phase to time out, so the test is skipped and not
    // failed.
    if (!endpoint.isReady())
        QSKIP("this kernel completes handshakes on a full listen queue");
    const auto store = testStore();
    ApiClient client(testConfig(endpoint.url(), std::chrono::milliseconds(connectMs),
                                std::chrono::milliseconds(receiveMs)),
                     store);

    const auto error = awaitFailure<ApiError>(client.get("/cards"));

    // In the second row a receive limit running from the start would fire at 200 ms and give
    // ReceiveTimeout instead.
    QCOMPARE(error.kind(), Kind::ConnectionTimeout);
    QCOMPARE(error.status(), std::nullopt);
}

void TestApiClient::refusedConnectionIsConnectionError() {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        // Port 0 lets the system pick a free port. The probe closes at the end of this block,
        // leaving a port number where nothing listens, so the connection is refused outright and
        // does not time out.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    const auto store = testStore();
    ApiClient client(testConfig(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort))),
                     store);

    const auto error = awaitFailure<ApiError>(client.get("/cards"));

    QCOMPARE(error.kind(), Kind::ConnectionError);
    QCOMPARE(error.status(), std::nullopt);
    // The user reads French, not Qt's English description.
    QCOMPARE(error.text(), QStringLiteral("Impossible de joindre le serveur (connexion refusée)"));
}

void TestApiClient::destroyingTheClientCancelsRequests() {
    ScriptedHttpServer server;
    server.on("GET", "/api/v1/cards", ScriptedReply::stall());
    const auto store = testStore();
    // Created with new so that the test chooses the moment of destruction. Limits of 5 s keep a
    // time-out from ending the request before the delete does.
    auto* client = new ApiClient(ApiConfig{server.url(), 5s, 5s}, store);
    auto task = client->get("/cards");
    // The request must have reached the server first, so that the delete interrupts one that is
    // truly in flight.
    QVERIFY(server.waitForRequests(1));

    delete client;

    // The task outlives its client and must still finish, with an error its caller can recognise,
    // instead of waiting for an answer nobody will deliver.
    QCOMPARE(awaitFailure<ApiError>(std::move(task), 1000).kind(), Kind::Cancelled);
}

// Provides a main with a QCoreApplication, whose event loop the network code needs, but without a
// GUI. The .moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"

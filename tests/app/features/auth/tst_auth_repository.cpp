// labels: keyring
#include "core/api/api_client.h"
#include "core/storage/secure_storage_service.h"
#include "features/auth/data/auth_repository.h"
#include "support/await_task.h"
#include "support/keyring_service.h"
#include "support/scripted_http_server.h"

#include <QTcpServer>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Data-table cells are held as type-erased values, so addColumn, newRow and QFETCH can carry these
// two types only if the meta-type system knows them.
Q_DECLARE_METATYPE(lumora::test::ScriptedReply)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The repository must produce this sentence character for character, both when no connection is
// made and when a reply holds no usable text. A change to its wording has to be made here too.
const QString generic =
    QStringLiteral("Connexion impossible. Vérifie ta connexion réseau et réessaie.");

// ordered_json keeps members in the order written. Tests that pass another id, such as 9 for
// registration, show that the decoded user comes from their own reply.
Json userJson(qint64 id = 7) {
    return Json{{"id", id}, {"name", "Ana"}, {"email", "ana@example.org"}};
}

// A keyring entry of its own per test, so parallel suites never see each other's token.
struct Rig {
    // An empty baseUrl points the client at the rig's own scripted server. Any other address
    // leaves that server running but out of the client's reach.
    explicit Rig(QUrl baseUrl = {})
        : store(std::make_shared<SecureStorageService>(freshKeyringService("lumora-test-auth"), 5s))
        , client(std::make_shared<ApiClient>(
              ApiConfig{baseUrl.isEmpty() ? server.url() : baseUrl, 2s, 2s}, store))
        , repository(client, store) {}
    // Runs while the members are still alive, so the store can be emptied before it goes. A
    // destructor that let an exception out would end the whole test program, hence the catch-all.
    ~Rig() {
        try {
            await(store->clearAll());
        } catch (...) {
        }
    }
    // Reads the store directly rather than asking the repository, so the tests see what was really
    // kept.
    std::optional<QString> storedToken() { return await(store->getToken()); }

    // Declaration order is construction order: the server must exist before the client asks for
    // its url(), and the store before the client and repository that share it.
    ScriptedHttpServer server;
    std::shared_ptr<SecureStorageService> store;
    std::shared_ptr<ApiClient> client;
    AuthRepository repository;
};

// An address where nothing listens: the connection is refused at once.
QUrl closedPortUrl() {
    // listen() without a port lets the system choose a free one. The number has to be read before
    // close(), since serverPort() gives 0 once the server no longer listens.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
}

// Runs the task to its end, drops the result and turns an Error into its text. Exceptions of other
// types pass through and fail the calling test.
template <class T> QString failureText(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const Error& e) {
        return e.text();
    }
    // Returned on success, so a call that wrongly succeeds fails the comparison with a readable
    // value.
    return QStringLiteral("<no failure>");
}

} // namespace

// No state is shared between the tests: each builds a Rig inside its own function, so every data
// row starts with a new server and store.
class TestAuthRepository : public QObject {
    Q_OBJECT

private slots:
    // The rows fix an order of choice: the first element of the first member of "errors", then a
    // non-empty text "message", then the generic sentence.
    void friendlyMessage_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("expected");

        // Both sources are present: "Email déjà pris" is taken, while the second list element and
        // the message are ignored.
        QTest::newRow("errors list wins over message")
            << ScriptedReply::json(
                   {{"message", "Données invalides"},
                    {"errors", {{"email", Json::array({"Email déjà pris", "Autre"})}}}},
                   422)
            << "Email déjà pris";
        // "password" was written first, so "Trop court" is expected. A container that sorts its
        // keys would put "email" first and give "Pris".
        QTest::newRow("first member in order, not alphabetical")
            << ScriptedReply::json({{"errors",
                                     {{"password", Json::array({"Trop court"})},
                                      {"email", Json::array({"Pris"})}}}},
                                   422)
            << "Trop court";
        QTest::newRow("first member empty list falls back to message")
            << ScriptedReply::json({{"errors", {{"email", Json::array()}}}, {"message", "Refusé"}},
                                   422)
            << "Refusé";
        // The member's value is text, yet it is not shown, because only a list counts as a source.
        QTest::newRow("first member not a list falls back to message")
            << ScriptedReply::json(
                   {{"errors", {{"email", "pas une liste"}}}, {"message", "Refusé"}}, 422)
            << "Refusé";
        QTest::newRow("non-text first element in text form")
            << ScriptedReply::json({{"errors", {{"code", Json::array({42})}}}}, 422) << "42";
        QTest::newRow("only message")
            << ScriptedReply::json({{"message", "Identifiants invalides"}}, 401)
            << "Identifiants invalides";
        // An empty message counts as no message; otherwise the page would show a blank error.
        QTest::newRow("empty errors and empty message")
            << ScriptedReply::json({{"errors", Json::object()}, {"message", ""}}, 422) << generic;
        // Unlike the 42 inside an errors list, a message that is not text is not converted.
        QTest::newRow("message not text") << ScriptedReply::json({{"message", 5}}, 400) << generic;
        QTest::newRow("errors not an object")
            << ScriptedReply::json({{"errors", Json::array({"a", "b"})}, {"message", "M"}}, 422)
            << "M";
        QTest::newRow("array body") << ScriptedReply::json(Json::array({"x"}), 500) << generic;
        QTest::newRow("text body")
            << ScriptedReply::text("Bad gateway", "text/html", 502) << generic;
        // The body claims to be JSON but stops after the colon, so the parse failure itself must
        // end in the generic sentence and not in the parser's own words.
        QTest::newRow("malformed JSON") << ScriptedReply::rawJson("{\"message\":", 500) << generic;
    }

    // The sentence the login page shows for a refused attempt, through a real request.
    void friendlyMessage() {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, expected);
        Rig rig;
        rig.server.on("POST", "/api/v1/auth/login", reply);
        QCOMPARE(failureText(rig.repository.login("a@b", "password1")), expected);
        // A failed login must leave the store without a token, whatever shape the reply had.
        QCOMPARE(rig.storedToken(), std::optional<QString>());
    }

    void unreachableBackendGivesTheGenericSentence() {
        Rig rig(closedPortUrl());
        QCOMPARE(failureText(rig.repository.login("a@b", "password1")), generic);
        QCOMPARE(failureText(rig.repository.registerAccount(
                     {.name = "Ana", .email = "a@b", .password = "password1"})),
                 generic);
    }

    void loginSendsEmailThenPasswordAndStoresTheToken() {
        Rig rig;
        rig.server.on("POST", "/api/v1/auth/login",
                      ScriptedReply::json({{"token", "tok-1"}, {"user", userJson()}}));
        // The spaces around the password must reach the server untouched; trimming them would
        // change the password.
        const UserModel user = await(rig.repository.login("ana@example.org", " pass word "));
        QCOMPARE(user.id(), 7);
        QCOMPARE(user.name(), QStringLiteral("Ana"));
        QCOMPARE(rig.server.requests().size(), 1);
        // Comparing raw bytes also fixes the member order and rules out extra fields.
        QCOMPARE(rig.server.requests().first().body,
                 QByteArray(R"({"email":"ana@example.org","password":" pass word "})"));
        QCOMPARE(rig.storedToken(), std::optional<QString>("tok-1"));
    }

    void registerSendsTheConfirmationEqualToThePassword() {
        Rig rig;
        rig.server.on("POST", "/api/v1/auth/register",
                      ScriptedReply::json({{"token", "tok-2"}, {"user", userJson(9)}}, 201));
        // The caller gives the password once and the repository fills in the confirmation. The
        // empty name is still sent as "" rather than left out.
        const UserModel user = await(
            rig.repository.registerAccount({.name = "", .email = "e@x", .password = "secret123"}));
        QCOMPARE(user.id(), 9);
        QCOMPARE(
            rig.server.requests().first().body,
            QByteArray(
                R"({"name":"","email":"e@x","password":"secret123","password_confirmation":"secret123"})"));
        QCOMPARE(rig.storedToken(), std::optional<QString>("tok-2"));
    }

    void malformedSuccessFailsUnchanged_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("expectedError");
        // The token is saved before the user is decoded, so a reply with a good token and a bad
        // user fails but still leaves that token in the store.
        QTest::addColumn<std::optional<QString>>("storedToken");

        QTest::newRow("no token") << ScriptedReply::json({{"user", userJson()}})
                                  << "token: expected text" << std::optional<QString>();
        QTest::newRow("token not text") << ScriptedReply::json({{"token", 5}, {"user", userJson()}})
                                        << "token: expected text" << std::optional<QString>();
        QTest::newRow("user not an object, token already kept")
            << ScriptedReply::json({{"token", "tok-3"}, {"user", "Ana"}})
            << "user: expected an object" << std::optional<QString>("tok-3");
        QTest::newRow("user missing, token already kept")
            << ScriptedReply::json({{"token", "tok-4"}}) << "user: missing"
            << std::optional<QString>("tok-4");
    }

    void malformedSuccessFailsUnchanged() {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, expectedError);
        QFETCH(std::optional<QString>, storedToken);
        Rig rig;
        rig.server.on("POST", "/api/v1/auth/login", reply);
        try {
            await(rig.repository.login("a@b", "password1"));
            QFAIL("a malformed answer must fail");
        } catch (const DecodeError& e) {
            // Only DecodeError is caught, so the test checks the kind of failure as well as its
            // exact text.
            QCOMPARE(e.text(), expectedError);
        }
        QCOMPARE(rig.storedToken(), storedToken);
    }

    void userWithABadFieldNamesItsPath() {
        Rig rig;
        rig.server.on("POST", "/api/v1/auth/login",
                      ScriptedReply::json({{"token", "t"}, {"user", {{"id", "x"}}}}));
        const QString text = failureText(rig.repository.login("a@b", "password1"));
        // Only the prefix is checked: this user also lacks a name and an email, and the test does
        // not fix which field is reported first.
        QVERIFY2(text.startsWith(QStringLiteral("user.")), qPrintable(text));
    }

    void getMeWithoutTokenSendsNothing() {
        Rig rig;
        // Having no token is an ordinary result, an empty optional, and not an error.
        QVERIFY(!await(rig.repository.getMe()).has_value());
        // Gives a stray request time to arrive; without the wait the empty list would prove
        // little.
        QTest::qWait(20);
        QVERIFY(rig.server.requests().isEmpty());
    }

    void getMeSendsTheBearerAndDecodesTheBareBody() {
        Rig rig;
        // Writing straight to the store avoids a login: the client takes the bearer token from the
        // store it shares with the repository.
        await(rig.store->saveToken("tok-me"));
        rig.server.on("GET", "/api/v1/auth/me", ScriptedReply::json(userJson(3)));
        const auto user = await(rig.repository.getMe());
        QVERIFY(user);
        QCOMPARE(user->id(), 3);
        QCOMPARE(rig.server.requests().size(), 1);
        QCOMPARE(rig.server.requests().first().header("Authorization"),
                 std::optional<QByteArray>("Bearer tok-me"));
    }

    // A wrapped answer is not unwrapped: {"data": {...}} has no id of its own.
    void getMeFailuresAreNotSoftened() {
        Rig rig;
        await(rig.store->saveToken("tok"));
        rig.server.on("GET", "/api/v1/auth/me", ScriptedReply::json({{"data", userJson()}}));
        // The whole body is decoded as the user, so the path starts at "id" and has no "user." in
        // front, unlike a login reply.
        QVERIFY(failureText(rig.repository.getMe()).startsWith("id"));

        rig.server.on("GET", "/api/v1/auth/me",
                      ScriptedReply::json({{"message", "Unauthenticated."}}, 401));
        const QString refused = failureText(rig.repository.getMe());
        // Login failures fall back to the generic sentence, but getMe must keep its own error
        // text. The exact wording is left open.
        QVERIFY2(refused != generic && !refused.isEmpty(), qPrintable(refused));
        // A 401 does not erase the token; getMe only reports the refusal.
        QCOMPARE(rig.storedToken(), std::optional<QString>("tok"));
    }

    void logoutErasesTheStoreEvenWhenTheServerFails_data() {
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("server answers") << true;
        QTest::newRow("server unreachable") << false;
    }

    void logoutErasesTheStoreEvenWhenTheServerFails() {
        QFETCH(bool, serverUp);
        Rig rig(serverUp ? QUrl() : closedPortUrl());
        rig.server.on("POST", "/api/v1/auth/logout", ScriptedReply::empty(204));
        await(rig.store->saveToken("tok-out"));
        // The flag lets the check below demand the exception exactly when the server is down. The
        // catch alone would not notice a missing one.
        bool failed = false;
        try {
            await(rig.repository.logout());
        } catch (const SignOutUnheard& unheard) {
            failed = true;
            // The token the server still honours, to tell it again later.
            QCOMPARE(unheard.token(), QString("tok-out"));
        }
        QCOMPARE(failed, !serverUp);
        QCOMPARE(rig.storedToken(), std::optional<QString>());
        if (serverUp) {
            QCOMPARE(rig.server.requests().size(), 1);
            // The request must still carry the token although the store ends up empty, so the
            // token has to be read before it is erased.
            QCOMPARE(rig.server.requests().first().header("Authorization"),
                     std::optional<QByteArray>("Bearer tok-out"));
            QVERIFY(rig.server.requests().first().body.isEmpty());
        }
    }
};

// No window is needed, but the awaited tasks and sockets need the event loop of the core
// application created here.
QTEST_GUILESS_MAIN(TestAuthRepository)
#include "tst_auth_repository.moc"

// labels: keyring
#include "core/api/api_client.h"
#include "core/messages/message_queue.h"
#include "core/state/providers.h"
#include "core/storage/secure_storage_service.h"
#include "features/auth/data/auth_notifier.h"
#include "support/await_task.h"
#include "support/keyring_service.h"
#include "support/scripted_http_server.h"

#include <QTest>
#include <algorithm>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The user object as the backend sends it. Name and email are fixed; only the id tells one account
// from another in the checks.
Json userJson(qint64 id) {
    return Json{{"id", id}, {"name", "Ana"}, {"email", "ana@example.org"}};
}

// Reduces a state to a short text, so that a whole sequence can be compared as a list. The order
// of the tests matters: value() is read only when there is neither an error nor loading, and an
// empty value then means signed out.
QString describe(const SessionState& state) {
    if (state.hasError())
        return QStringLiteral("error: ") + state.errorText();
    if (state.isLoading())
        return QStringLiteral("loading");
    return state.value() ? QStringLiteral("user %1").arg(state.value()->id())
                         : QStringLiteral("none");
}

// A session over a scripted backend and a keyring entry of its own. The notifier is created on
// demand, since creating it starts the session check.
struct Rig {
    Rig()
        : server(std::make_unique<ScriptedHttpServer>())
        , store(std::make_shared<SecureStorageService>(freshKeyringService("lumora-test-session"),
                                                       5s))
        , client(std::make_shared<ApiClient>(ApiConfig{server->url(), 2s, 2s}, store)) {}
    // The notifier goes first, so it is no longer using the store when the keyring entry is
    // erased.
    ~Rig() {
        notifier.reset();
        // An exception leaving a destructor would end the process, so a failed clean-up is
        // swallowed.
        try {
            await(store->clearAll());
        } catch (...) {
        }
    }

    // Creates the notifier and records its states from the very first one. Anything the restore
    // should find, such as a stored token or a scripted answer, has to be in place before this
    // call.
    AuthNotifier& start(ProviderContainer* scope = nullptr) {
        notifier =
            std::make_unique<AuthNotifier>(std::make_shared<AuthRepository>(client, store), scope);
        // The state set during construction was announced before anyone could connect, so it is
        // written down by hand. This is the "loading" that opens each history.
        history << describe(notifier->state());
        // The notifier is also the context object, so the connection ends when it is destroyed.
        QObject::connect(notifier.get(), &StateHolderBase::stateChanged, notifier.get(),
                         [this] { history << describe(notifier->state()); });
        return *notifier;
    }
    // True for an error as well as for a user or nobody: it says only that no attempt is in
    // progress.
    bool settled() const { return !notifier->state().isLoading(); }
    std::optional<QString> storedToken() { return await(store->getToken()); }
    // Counts by path alone, whatever the method.
    qsizetype requestsTo(const QByteArray& path) const {
        return std::count_if(server->requests().begin(), server->requests().end(),
                             [&](const RecordedRequest& r) { return r.path == path; });
    }

    // Members are built in this order, and the client takes the server's address and the store, so
    // both must stay above it.
    std::unique_ptr<ScriptedHttpServer> server;
    std::shared_ptr<SecureStorageService> store;
    std::shared_ptr<ApiClient> client;
    std::unique_ptr<AuthNotifier> notifier;
    QStringList history;
};

} // namespace

class TestAuthNotifier : public QObject {
    Q_OBJECT

private slots:
    void freshInstallIsSignedOutWithoutAnyRequest() {
        Rig rig;
        rig.start();
        QTRY_VERIFY(rig.settled());
        QCOMPARE(rig.history, (QStringList{"loading", "none"}));
        QVERIFY(!isSignedIn(rig.notifier->state()));
        // Leaves time for a stray request to arrive, since the history alone would not reveal one.
        QTest::qWait(20);
        QVERIFY(rig.server->requests().isEmpty());
    }

    void storedValidTokenRestoresTheSession() {
        Rig rig;
        // Saved before start(), because creating the notifier immediately looks for a token.
        await(rig.store->saveToken("tok-valid"));
        rig.server->on("GET", "/api/v1/auth/me", ScriptedReply::json(userJson(4)));
        rig.start();
        QTRY_VERIFY(rig.settled());
        QCOMPARE(rig.history, (QStringList{"loading", "user 4"}));
        QVERIFY(isSignedIn(rig.notifier->state()));
        QCOMPARE(rig.server->requests().size(), 1);
        QCOMPARE(rig.server->requests().first().header("Authorization"),
                 std::optional<QByteArray>("Bearer tok-valid"));
    }

    // A sign-in made while a slow restore still runs (Enter works on a busy button): the
    // restore ending last must not undo it.
    void aSignInOutranksAnOlderRestoreStillRunning() {
        Rig rig;
        await(rig.store->saveToken("tok-old"));
        // The refusal is held back for 400 ms, long enough for the sign-in below to finish first.
        rig.server->on("GET", "/api/v1/auth/me",
                       ScriptedReply::json({{"message", "Unauthenticated."}}, 401).after(400ms));
        rig.server->on("POST", "/api/v1/auth/login",
                       ScriptedReply::json({{"token", "tok-new"}, {"user", userJson(9)}}));
        AuthNotifier& auth = rig.start();
        // Makes sure the restore has really reached the server before the sign-in begins.
        // Otherwise the two might not overlap and the test would prove nothing.
        QVERIFY(rig.server->waitForRequests(1));
        await(auth.login("ana@example.org", "password1"));
        QVERIFY(isSignedIn(auth.state()));
        QTRY_COMPARE(rig.requestsTo("/api/v1/auth/me"), qsizetype(1));
        QTest::qWait(500); // the restore's refusal arrives now
        QVERIFY2(isSignedIn(auth.state()), qPrintable(rig.history.join(", ")));
        // The last entry must be the new user: a late error from the restore would have been added
        // after it.
        QCOMPARE(rig.history.last(), QStringLiteral("user 9"));
    }

    // The failure is the client's own (not the friendly sentence) and the token stays.
    void refusedTokenIsAnErrorAndKeepsTheToken() {
        Rig rig;
        await(rig.store->saveToken("tok-old"));
        rig.server->on("GET", "/api/v1/auth/me",
                       ScriptedReply::json({{"message", "Unauthenticated."}}, 401));
        rig.start();
        QTRY_VERIFY(rig.settled());
        QVERIFY(rig.notifier->state().hasError());
        QVERIFY(!isSignedIn(rig.notifier->state()));
        const QString text = rig.notifier->state().errorText();
        QVERIFY2(!text.isEmpty() && !text.startsWith("Connexion impossible"), qPrintable(text));
        // The refusal does not erase the stored token, in contrast to a sign-out.
        QCOMPARE(rig.storedToken(), std::optional<QString>("tok-old"));
        QCOMPARE(rig.requestsTo("/api/v1/auth/me"), 1);
    }

    void attemptsGoThroughLoading_data() {
        QTest::addColumn<bool>("registration");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("expected");
        // The first two entries come from the restore, which finds no token. The last two belong
        // to the attempt, which passes through loading again.
        const QStringList signedIn{"loading", "none", "loading", "user 8"};
        const QStringList refused{"loading", "none", "loading", "error: Email déjà pris"};
        QTest::newRow("login succeeds") << false << 200 << signedIn;
        QTest::newRow("login refused") << false << 422 << refused;
        QTest::newRow("registration succeeds") << true << 201 << signedIn;
        QTest::newRow("registration refused") << true << 422 << refused;
    }

    void attemptsGoThroughLoading() {
        QFETCH(bool, registration);
        QFETCH(int, status);
        QFETCH(QStringList, expected);
        Rig rig;
        const QByteArray path = registration ? "/api/v1/auth/register" : "/api/v1/auth/login";
        // A status below 300 answers with a token and a user, anything else with errors listed by
        // field. The first text listed for the email field is what must come out as the state's
        // error.
        rig.server->on(
            "POST", path,
            status < 300
                ? ScriptedReply::json({{"token", "tok-new"}, {"user", userJson(8)}}, status)
                : ScriptedReply::json({{"errors", {{"email", Json::array({"Email déjà pris"})}}}},
                                      status));
        AuthNotifier& auth = rig.start();
        // Lets the restore finish first, so that "none" is recorded before the attempt. The
        // expected histories depend on it.
        QTRY_VERIFY(rig.settled());
        await(registration
                  ? auth.registerAccount(
                        {.name = "Ana", .email = "ana@example.org", .password = "password1"})
                  : auth.login("ana@example.org", "password1"));
        QCOMPARE(rig.history, expected);
        // A refused attempt leaves the store as it was, which here means empty.
        QCOMPARE(rig.storedToken(),
                 status < 300 ? std::optional<QString>("tok-new") : std::optional<QString>());
    }

    void logoutSignsOutAndErasesTheToken() {
        Rig rig;
        await(rig.store->saveToken("tok-in"));
        rig.server->on("GET", "/api/v1/auth/me", ScriptedReply::json(userJson(2)));
        rig.server->on("POST", "/api/v1/auth/logout", ScriptedReply::empty(204));
        AuthNotifier& auth = rig.start();
        QTRY_VERIFY(isSignedIn(auth.state()));
        // Returns normally because the server accepted the sign-out. An answer it could not store
        // is reported by an exception, as the next test shows.
        await(auth.logout());
        QCOMPARE(describe(auth.state()), QStringLiteral("none"));
        QCOMPARE(rig.storedToken(), std::optional<QString>());
        QCOMPARE(rig.requestsTo("/api/v1/auth/logout"), 1);
    }

    // A sign-out the server cannot store (503) signs out here all the same; the server is told
    // again later with the old token, until it hears.
    void aSignOutTheServerDidNotHearIsToldAgain() {
        Rig rig;
        await(rig.store->saveToken("tok-in"));
        rig.server->on("GET", "/api/v1/auth/me", ScriptedReply::json(userJson(2)));
        int refusals = 2;
        // The counter is tested before it is lowered: 2 and 1 are refused with 503, and 0 is
        // accepted with 204. The sign-out and the first retry fail, and the second retry gets
        // through.
        rig.server->on("POST", "/api/v1/auth/logout", [&](const RecordedRequest&) {
            return refusals-- > 0 ? ScriptedReply::json(
                                        {{"message", "Le serveur ne peut plus enregistrer."}}, 503)
                                  : ScriptedReply::empty(204);
        });
        AuthNotifier& auth = rig.start();
        // Shortens the pause between retries before the sign-out, so that they fit in the time the
        // polling checks allow.
        auth.setRetryDelay(20ms);
        QTRY_VERIFY(isSignedIn(auth.state()));
        try {
            // Throws although the local sign-out is done: the exception carries the server's
            // message, while the state and the store below are already cleared.
            await(auth.logout());
            QFAIL("an unheard sign-out must be said");
        } catch (const SignOutUnheard& unheard) {
            QCOMPARE(unheard.text(), QString("Le serveur ne peut plus enregistrer."));
        }
        QCOMPARE(describe(auth.state()), QStringLiteral("none"));
        QCOMPARE(rig.storedToken(), std::optional<QString>());
        QCOMPARE(auth.unheardSignOuts(), 1);
        // One request from the sign-out itself and two retries. The count of unheard sign-outs
        // falls to 0 only after the third is accepted.
        QTRY_COMPARE(rig.requestsTo("/api/v1/auth/logout"), qsizetype(3));
        QTRY_COMPARE(auth.unheardSignOuts(), 0);
        // The store was emptied before the retries, so the notifier has to keep the old token for
        // them on its own.
        for (const RecordedRequest& request : rig.server->requests())
            if (request.path == "/api/v1/auth/logout")
                QCOMPARE(request.header("Authorization"),
                         std::optional<QByteArray>("Bearer tok-in"));
    }

    // One account's values never reach the next: they go at the sign-out and again when another
    // account signs in (whatever a screen made meanwhile), but not on a refused attempt.
    void theSessionsValuesGoWhenTheAccountChanges() {
        Rig rig;
        await(rig.store->saveToken("tok-in"));
        rig.server->on("GET", "/api/v1/auth/me", ScriptedReply::json(userJson(2)));
        rig.server->on("POST", "/api/v1/auth/logout", ScriptedReply::empty(204));
        int builds = 0;
        // Its value is its build number, so 1, 2 and 3 below tell whether the value was kept or
        // made anew.
        const StateProvider<int> accountData("accountData", Scope::Session, Lifetime::KeepAlive,
                                             [&](Ref&) { return ++builds; });
        ProviderContainer scope;
        // With a scope given, the notifier can end the session in that container; the other tests
        // leave it out.
        AuthNotifier& auth = rig.start(&scope);
        QTRY_VERIFY(isSignedIn(auth.state()));
        QCOMPARE(scope.read(accountData), 1);
        // The queue is shared by the whole process and not tied to the scope, so the notifier has
        // to clear it separately.
        MessageQueue::instance()->showFailure("« Nissa » n'a pas été ajoutée", "hors ligne", [] {});

        await(auth.logout());
        QVERIFY(!scope.exists(accountData));
        QVERIFY(!MessageQueue::instance()->showing()); // nor what was said to the account
        QCOMPARE(scope.read(accountData), 2);          // a signed-out screen read it again

        rig.server->on("POST", "/api/v1/auth/login",
                       ScriptedReply::json({{"message", "Identifiants invalides."}}, 422));
        // A refusal does not throw: it ends up in the state, so the call needs no try block. The
        // value built while signed out must survive it.
        await(auth.login("bo@example.org", "wrong"));
        QVERIFY(scope.exists(accountData));

        // Scripts the same route again, so the next attempt gets this answer and not the refusal.
        rig.server->on("POST", "/api/v1/auth/login",
                       ScriptedReply::json({{"token", "tok-bo"}, {"user", userJson(8)}}));
        await(auth.login("bo@example.org", "password1"));
        QVERIFY(isSignedIn(auth.state()));
        // The value 2 was made while nobody was signed in, and it goes too: the new account starts
        // from a fresh build, 3.
        QVERIFY(!scope.exists(accountData));
        QCOMPARE(scope.read(accountData), 3);
    }

    // A decoding failure reaches the state unchanged, not as the friendly sentence.
    void malformedAnswerIsTheStatesError() {
        Rig rig;
        // The token is a number where text is required, so the request succeeds and the failure
        // lies in reading the answer.
        rig.server->on("POST", "/api/v1/auth/login", ScriptedReply::json({{"token", 12}}));
        AuthNotifier& auth = rig.start();
        QTRY_VERIFY(rig.settled());
        await(auth.login("a@b", "password1"));
        // The error names the field and what was expected of it, which helps in finding a mismatch
        // with the backend.
        QCOMPARE(describe(auth.state()), QStringLiteral("error: token: expected text"));
    }
};

// No windows are involved, but the event loop of a core application is needed for the network, the
// keyring and the retries.
QTEST_GUILESS_MAIN(TestAuthNotifier)
#include "tst_auth_notifier.moc"

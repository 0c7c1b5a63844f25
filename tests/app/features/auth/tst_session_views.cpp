// labels: keyring
// The sign-in and settings pages' view models against a scripted backend: what they report once
// an attempt ends, and what the sign-out dialog's answers do.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "core/storage/storage_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/presentation/screens/register_view_model.h"
#include "features/settings/presentation/screens/settings_view_model.h"
#include "support/await_task.h"
#include "support/keyring_service.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

const Json user{{"id", 7}, {"name", "Ana"}, {"email", "ana@example.org"}};

// A root scope (with its theme) over a scripted backend and a keyring entry of its own.
struct Rig {
    // Both overrides are set before anything reads the auth notifier, so it works on this store
    // and this server rather than the app's real ones.
    Rig()
        : store(std::make_shared<SecureStorageService>(freshKeyringService("lumora-test-views"),
                                                       5s)) {
        theme.container()->overrideWith(secureStorageProvider, store);
        theme.container()->overrideWith(
            apiClientProvider, std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, store));
    }
    // The store is emptied while it still exists, and nothing may escape, since an exception
    // leaving a destructor ends the program.
    ~Rig() {
        try {
            await(store->clearAll());
        } catch (...) {
        }
    }
    AuthNotifier* auth() { return theme.container()->read(authStateProvider); }
    // Tells only that loading has ended, not how: a refused attempt settles just as an accepted
    // one does. It gives false when the wait runs out.
    bool settled() {
        return UiHarness::waitFor([this] { return !auth()->state().isLoading(); });
    }

    // Declared before the theme, so it is destroyed after the container whose client talks to it.
    ScriptedHttpServer server;
    ThemeScope theme{ThemeMode::Light};
    std::shared_ptr<SecureStorageService> store;
};

} // namespace

// The view models are given no backend of their own: they act on the app's shared state, which
// each test's Rig has redirected to its scripted server.
class TestSessionViews : public QObject {
    Q_OBJECT

private slots:
    // The registration page reports a failure (its box, and a message in the app's queue) only
    // while it is still there to show it.
    void registrationFailureReachesAPageStillShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("pageKept");
        // Kept apart from the status because a 422 is reported in one row and not in the other;
        // only the page's presence differs.
        QTest::addColumn<bool>("reported");
        QTest::newRow("refused, page shown") << 422 << true << true;
        QTest::newRow("refused, page gone") << 422 << false << false;
        QTest::newRow("accepted, page shown") << 201 << true << false;
    }
    void registrationFailureReachesAPageStillShown() {
        QFETCH(int, status);
        QFETCH(bool, pageKept);
        QFETCH(bool, reported);
        Rig rig;
        QVERIFY(rig.settled());
        const Json body = status == 201 ? Json{{"token", "tok"}, {"user", user}}
                                        : Json{{"message", "Données invalides."},
                                               {"errors", {{"email", {"Adresse déjà utilisée."}}}}};
        // The delay keeps the attempt in flight long enough for the page to be destroyed before
        // the answer comes.
        rig.server.on("POST", "/api/v1/auth/register",
                      ScriptedReply::json(body, status).after(100ms));

        // The queue is one instance for the whole program, so a message left by an earlier row
        // would spoil the showing() check.
        MessageQueue& messages = *MessageQueue::instance();
        messages.clear();
        // Held by pointer so that a row can destroy the page in the middle of the attempt.
        auto page = std::make_unique<RegisterViewModel>();
        QVERIFY(page->submit("  Ana ", " ana@example.org ", "password1"));
        if (!pageKept)
            page.reset();
        QVERIFY(rig.settled());
        // Gives the page time to react to the settled state, and gives a message that should not
        // appear the time to show up.
        QTest::qWait(50);
        QCOMPARE(messages.showing(), reported);
        if (reported) {
            // The two places carry different texts: the queue gets a general sentence, while the
            // page's box gets the server's first field error.
            QCOMPARE(messages.text(), QStringLiteral("Erreur lors de la création du compte."));
            QCOMPARE(messages.tone(), MessageQueue::Tone::Error);
            QCOMPARE(page->failureText(), QStringLiteral("Adresse déjà utilisée."));
        } else if (page) {
            QCOMPARE(page->failureText(), QString());
        }
        // One request is expected even when the page is gone: closing it neither cancels nor
        // repeats the attempt.
        QCOMPARE(rig.server.requests().size(), 1);
        // The page trims the name and email, so "  Ana " is sent as "Ana".
        QCOMPARE(rig.server.requests().first().body,
                 QByteArray(R"({"name":"Ana","email":"ana@example.org","password":"password1",)"
                            R"("password_confirmation":"password1"})"));
    }

    void signOutAnswers_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<bool>("signedInAfter");
        // Counts requests that reached the server, not successes, so a sign-out answered with 500
        // still counts as 1.
        QTest::addColumn<int>("logoutRequests");
        QTest::newRow("cancel") << false << true << true << 0;
        QTest::newRow("yes") << true << true << false << 1;
        // Signed out here all the same; the message bar says the server is to be told again.
        QTest::newRow("yes, server failing") << true << false << false << 1;
    }
    void signOutAnswers() {
        QFETCH(bool, yes);
        QFETCH(bool, serverUp);
        QFETCH(bool, signedInAfter);
        QFETCH(int, logoutRequests);
        Rig rig;
        QVERIFY(rig.settled());
        rig.server.on("POST", "/api/v1/auth/login",
                      ScriptedReply::json({{"token", "tok"}, {"user", user}}));
        rig.server.on("POST", "/api/v1/auth/logout",
                      serverUp ? ScriptedReply::empty(204)
                               : ScriptedReply::json({{"message", "Erreur interne."}}, 500));
        // Signs in through the notifier rather than writing a token to the store, so the state and
        // the store agree before the dialog is answered.
        await(rig.auth()->login("ana@example.org", "password1"));
        QVERIFY(isSignedIn(rig.auth()->state()));

        SettingsViewModel page;
        page.answerLogout(yes);
        // After a cancel the expected count of 0 is met at once, so the wait below would end
        // before a stray request could arrive. The 200 ms give it that chance.
        QTest::qWait(yes ? 0 : 200);
        QVERIFY(UiHarness::waitFor([&] {
            return std::count_if(rig.server.requests().begin(), rig.server.requests().end(),
                                 [](const RecordedRequest& r) {
                                     return r.path == "/api/v1/auth/logout";
                                 }) == logoutRequests;
        }));
        // Let the sign-out run to its end (the keyring erase comes after the request).
        QVERIFY(
            UiHarness::waitFor([&] { return !yes || !await(rig.store->getToken()).has_value(); }));
        // The signed-in state and the message may change slightly after the token is erased, so
        // they are given a moment before the checks.
        QTest::qWait(50);
        QCOMPARE(isSignedIn(rig.auth()->state()), signedInAfter);
        // Only the user's answer decides whether the token stays: after "yes" it is gone even when
        // the server replied with 500.
        QCOMPARE(await(rig.store->getToken()).has_value(), !yes);
        if (yes && !serverUp)
            QVERIFY2(MessageQueue::instance()->text().contains("nouvel essai automatique"),
                     qPrintable(MessageQueue::instance()->text()));
    }
};

QTEST_MAIN(TestSessionViews)
#include "tst_session_views.moc"

// labels: e2e;keyring
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/auth/data/auth_providers.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

// Drives the whole app through its own screens against a lumora-server started for the test, and
// checks what a restart, a sign-out and a refused request leave behind. An AppRun stands for one
// launch: ending its scope and building another with the same keyring service and preferences file
// plays a restart. The slots share one server and run in the order they are declared, so the
// account registered by the first slot is the one the last slot signs in with. Slots that have to
// begin signed out take a fresh keyring service instead of m_service.
class TestSessionEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    // Stays empty when initTestCase skips or the server fails to start, and cleanupTestCase tests
    // for that before it touches the keyring.
    QString m_service;

    QString prefsFile() const { return m_dir.filePath("prefs.ini"); }

    // Needs the app to be on the login screen. It gives up at the first step that fails and
    // returns false, because QVERIFY returns without a value and cannot be used in a function that
    // returns bool.
    bool registerThroughTheForm(AppRun& run, const QString& email) {
        if (!run.shows("loginScreen") || !run.ui->click("loginToRegister") ||
            !run.shows("registerScreen"))
            return false;
        run.setText("registerName", "Ana");
        run.setText("registerEmail", email);
        run.setText("registerPassword", "password1");
        return run.ui->click("registerSubmit") && run.shows("homeScreen");
    }

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the remaining slots too.
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-e2e");
    }

    void cleanupTestCase() {
        // The keyring outlives the process, so entries stored under this name have to be removed
        // explicitly.
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void registerRestartLogoutAndSignInAgain() {
        {
            AppRun run(m_server.apiUrl(), m_service, prefsFile());
            QVERIFY2(run.load(), qPrintable(run.ui->errors()));
            QVERIFY(registerThroughTheForm(run, "ana@example.org"));
            QVERIFY(run.ui->find("navigationBar")->isVisible());
            // The next block depends on this: the token has to be in the store before this run
            // ends.
            QVERIFY(await(run.store->getToken()).has_value());
        }
        {
            // The stored token brings the session back without the form.
            AppRun run(m_server.apiUrl(), m_service, prefsFile());
            QVERIFY(run.load());
            QVERIFY(run.shows("homeScreen"));

            // Choosing "Clair" is written to the preferences.
            QVERIFY(run.ui->click("homeSettings"));
            QVERIFY(run.shows("settingsScreen"));
            QVERIFY(run.ui->click("themeModeLight"));
            // The switch is polled, since the theme need not have changed by the time the click
            // returns.
            QVERIFY(UiHarness::waitFor([&] { return !run.theme->isDark(); }));

            QVERIFY(run.ui->click("signOutRow"));
            QVERIFY(run.shows("confirmDialogYes"));
            QVERIFY(run.ui->click("confirmDialogYes"));
            QVERIFY(run.shows("loginScreen"));
            // Looks in the store itself, because the third block starts again with the same
            // service and must find no token there.
            QVERIFY(!await(run.store->getToken()).has_value());

            // A request after sign-out carries no bearer: the server refuses /auth/me.
            auto client = run.container.read(apiClientProvider);
            // A normal return ends in QFAIL. The status is an optional, so an error that carries
            // no status fails the comparison as well.
            try {
                await(client->get("/auth/me"));
                QFAIL("/auth/me must be refused without a token");
            } catch (const ApiError& e) {
                QCOMPARE(e.status(), std::optional<int>(401));
            }
        }
        {
            AppRun run(m_server.apiUrl(), m_service, prefsFile());
            QVERIFY(run.load());
            QVERIFY(run.shows("loginScreen"));
            QVERIFY2(!run.theme->isDark(), "the light mode survived the restart");
            // Kept to compare after the refused sign-in: the same pointer shows that the router
            // was not rebuilt in between.
            Router* const router = run.host->router();
            // login() returns true for a wrong password too, so its result says that the form was
            // sent and not that the sign-in succeeded. The error box or the home screen tells the
            // outcome.
            QVERIFY(run.login("ana@example.org", "wrong-password"));
            QVERIFY(UiHarness::waitFor([&] { return !run.errorBoxText().isEmpty(); }, 10000));
            QCOMPARE(run.errorBoxText(), QStringLiteral("E-mail ou mot de passe incorrect."));
            // The same page, with what the user typed.
            QCOMPARE(run.host->router(), router);
            QCOMPARE(run.text("loginEmail"), QStringLiteral("ana@example.org"));
            QCOMPARE(run.text("loginPassword"), QStringLiteral("wrong-password"));
            QVERIFY(run.login("ana@example.org", "password1"));
            QVERIFY(run.shows("homeScreen"));
        }
    }

    // An e-mail already in use: the registration page stays with everything typed and says why.
    void aRefusedRegistrationStaysOnItsPage() {
        AppRun run(m_server.apiUrl(), freshKeyringService("lumora-test-e2e"), prefsFile());
        QVERIFY(run.load());
        AuthNotifier* auth = run.container.read(authStateProvider);
        // The first account is made directly through the notifier, as the form is the subject only
        // of the second attempt. Logging out then leads back to the login screen, where that
        // attempt starts.
        await(auth->registerAccount(
            {.name = "Bea", .email = "bea@example.org", .password = "password1"}));
        QVERIFY(run.shows("homeScreen"));
        await(auth->logout());
        QVERIFY(run.shows("loginScreen"));

        QVERIFY(run.ui->click("loginToRegister"));
        QVERIFY(run.shows("registerScreen"));
        run.setText("registerName", "Bea bis");
        run.setText("registerEmail", "bea@example.org");
        run.setText("registerPassword", "password2");
        QVERIFY(run.ui->click("registerSubmit"));
        QVERIFY(run.shows("registerError"));
        QCOMPARE(run.ui->find("registerErrorText")->property("text").toString(),
                 QStringLiteral("Cette adresse e-mail est déjà utilisée."));
        // The refusal is told twice: the page gives the precise reason, the message queue the
        // general sentence.
        QCOMPARE(MessageQueue::instance()->text(),
                 QStringLiteral("Erreur lors de la création du compte."));
        QVERIFY(run.ui->find("registerScreen")->isVisible());
        QCOMPARE(run.text("registerName"), QStringLiteral("Bea bis"));
        QCOMPARE(run.text("registerEmail"), QStringLiteral("bea@example.org"));
        QCOMPARE(run.text("registerPassword"), QStringLiteral("password2"));
        QVERIFY(!run.ui->saveScreenshot("register-refused").isEmpty());
        // The queue is one instance shared by the slots, so a message left here could still be
        // showing in the next one.
        MessageQueue::instance()->clear();
    }

    void serverDownShowsTheGenericSentence() {
        // A server that was there and is gone: its port now refuses connections.
        auto gone = std::make_unique<LocalServer>();
        QVERIFY(gone->start());
        // The address has to be copied while the server object exists; the reset below leaves the
        // pointer null.
        const QUrl url(gone->baseUrl().toString() + "/api/v1");
        gone.reset();
        AppRun run(url, freshKeyringService("lumora-test-e2e"), m_dir.filePath("down.ini"));
        QVERIFY(run.load());
        QVERIFY(run.login("ana@example.org", "password1"));
        QVERIFY(UiHarness::waitFor([&] { return !run.errorBoxText().isEmpty(); }, 15000));
        QCOMPARE(run.errorBoxText(),
                 QStringLiteral("Connexion impossible. Vérifie ta connexion réseau et réessaie."));
    }

    // Starts signed out: a keyring service of its own holds no token.
    void reselectingCollectionFromAPushedPageReturnsToItsRoot() {
        AppRun run(m_server.apiUrl(), freshKeyringService("lumora-test-e2e"), prefsFile());
        QVERIFY(run.load());
        // Relies on the account that the first slot registered on the shared server.
        QVERIFY(run.login("ana@example.org", "password1"));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        // Puts a page on top of the collection tab, so the next click on navCollection hits the
        // tab that is already current and has to return to its root.
        run.host->router()->pushPage(QUrl("qrc:/Lumora/Decks/DecksScreen.qml"));
        QVERIFY(run.shows("decksScreen"));
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        QCOMPARE(run.host->router()->location(), QStringLiteral("/collection"));
        QVERIFY(run.ui->click("navHome"));
        QVERIFY(run.ui->click("homeSettings"));
        QVERIFY(run.ui->click("signOutRow"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        QVERIFY(run.shows("loginScreen"));
    }
};

QTEST_MAIN(TestSessionEndToEnd)
#include "tst_session_e2e.moc"

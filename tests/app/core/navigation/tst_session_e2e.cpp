// labels: e2e;keyring
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/navigation/router_host.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_controller.h"
#include "features/auth/data/auth_providers.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

// One run of the app against the real server: its own scope, preferences file and window. Two
// runs over the same keyring service and preferences file are a restart.
struct Run {
    // Builds one app instance in dependency order. The container becomes the process-wide root
    // first, and the three overrides are in place before ThemeController and RouterHost are built
    // from it. A later override would come after those objects had already been given the
    // container. Because there is a single root pointer, one Run must be destroyed before the next
    // is created.
    Run(const QUrl& apiUrl, const QString& service, const QString& prefsFile)
        : store(std::make_shared<SecureStorageService>(service, 5s)) {
        ProviderContainer::setRoot(&container);
        container.overrideWith(prefsStorageProvider, await(PrefsStorage::init(prefsFile)));
        container.overrideWith(secureStorageProvider, store);
        // The client receives a raw pointer and shares no ownership; the store member keeps the
        // storage alive while the Run is in use, and lets tests inspect the same token the client
        // sees.
        container.overrideWith(apiClientProvider,
                               std::make_shared<ApiClient>(ApiConfig{apiUrl}, store.get()));
        theme = std::make_unique<ThemeController>(&container);
        host = std::make_unique<RouterHost>(&container);
        ui = std::make_unique<UiHarness>();
    }
    // Tears down in reverse of construction: window, router host, theme, and only then the root
    // pointer, so these objects still find a root while they are being destroyed. The container is
    // the first member declared, so it is destroyed last.
    ~Run() {
        ui.reset();
        host.reset();
        theme.reset();
        ProviderContainer::setRoot(nullptr);
    }

    // Loads the window and lets the start-up session check end: its outcome builds a new router,
    // and the pages of the first one must be gone before a test touches any field.
    bool load() {
        AuthNotifier* auth = container.read(authStateProvider);
        // The steps short-circuit, so a window that fails to load is reported without waiting. The
        // router is fetched again on each poll because the one present at first is replaced. The
        // comma expression runs the settling delay and then yields true, whatever settle returns.
        return ui->loadInline("import QtQuick\nimport Lumora\nRouterView {}\n") &&
               UiHarness::waitFor([auth] { return !auth->state().isLoading(); }, 10000) &&
               UiHarness::waitFor(
                   [&] { return host->router()->signedIn() == isSignedIn(auth->state()); }) &&
               (UiHarness::settle(100), true);
    }
    // Looks the item up again on each poll, so it copes with a page that does not exist yet. An
    // item that exists but is hidden does not count.
    bool shows(const QString& name, int timeoutMs = 10000) const {
        return UiHarness::waitFor(
            [&] {
                QQuickItem* item = ui->find(name);
                return item && item->isVisible();
            },
            timeoutMs);
    }
    // Sets the property directly, without key events: "loginEmail" writes to the item named
    // "loginEmailInput". The item is not checked for null, so wait for its screen with shows()
    // first.
    void setText(const QString& field, const QString& text) {
        ui->find(field + "Input")->setProperty("text", text);
    }
    // True means the form was visible and the button was clicked, not that the server accepted the
    // credentials. Callers wait for the home screen or the error box themselves, which lets the
    // same helper serve the refused sign-ins.
    bool login(const QString& email, const QString& password) {
        if (!shows("loginScreen"))
            return false;
        setText("loginEmail", email);
        setText("loginPassword", password);
        return ui->click("loginSubmit");
    }
    // An absent or hidden box gives an empty string, so tests can poll until the text is non-empty
    // and then compare it exactly.
    QString errorBoxText() const {
        QQuickItem* box = ui->find("loginErrorBox");
        return box && box->isVisible() ? ui->find("loginErrorText")->property("text").toString()
                                       : QString();
    }

    ProviderContainer container;
    std::shared_ptr<SecureStorageService> store;
    std::unique_ptr<ThemeController> theme;
    std::unique_ptr<RouterHost> host;
    std::unique_ptr<UiHarness> ui;
};

// The process id keeps simultaneous test processes apart, and the counter separates calls within
// one process: in process 4242 the first two names end in -4242-1 and -4242-2.
QString freshServiceName() {
    static int counter = 0;
    return QStringLiteral("lumora-test-e2e-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

} // namespace

class TestSessionEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    QUrl apiUrl() const { return QUrl(m_server.baseUrl().toString() + "/api/v1"); }
    // Runs given this path share their saved preferences, which is half of what makes a second Run
    // a restart; the other half is the shared keyring service.
    QString prefsFile() const { return m_dir.filePath("prefs.ini"); }

    bool registerThroughTheForm(Run& run, const QString& email) {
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
        // A skip here also skips every test function, so the suite is not reported as failed where
        // the server was not built.
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        m_service = freshServiceName();
    }

    void cleanupTestCase() {
        // The name stays empty when the setup stopped early, and then there is nothing to clear.
        // Services made by the other tests are not covered here.
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void registerRestartLogoutAndSignInAgain() {
        {
            // Each block holds one Run, and leaving it destroys the whole app instance, which
            // plays the part of quitting.
            Run run(apiUrl(), m_service, prefsFile());
            QVERIFY2(run.load(), qPrintable(run.ui->errors()));
            QVERIFY(registerThroughTheForm(run, "ana@example.org"));
            QVERIFY(run.ui->find("navigationBar")->isVisible());
            QVERIFY(await(run.store->getToken()).has_value());
        }
        {
            // The stored token brings the session back without the form.
            Run run(apiUrl(), m_service, prefsFile());
            QVERIFY(run.load());
            QVERIFY(run.shows("homeScreen"));

            // Choosing "Clair" is written to the preferences.
            QVERIFY(run.ui->click("homeSettings"));
            QVERIFY(run.shows("settingsScreen"));
            QVERIFY(run.ui->click("themeModeLight"));
            QVERIFY(UiHarness::waitFor([&] { return !run.theme->isDark(); }));

            QVERIFY(run.ui->click("signOutRow"));
            QVERIFY(run.shows("confirmDialogYes"));
            QVERIFY(run.ui->click("confirmDialogYes"));
            QVERIFY(run.shows("loginScreen"));
            QVERIFY(!await(run.store->getToken()).has_value());

            // A request after sign-out carries no bearer: the server refuses /auth/me.
            auto client = run.container.read(apiClientProvider);
            // await rethrows the request's failure here. Reaching QFAIL means the server answered
            // normally. The status is optional, so an error that carries no HTTP status fails the
            // comparison too.
            try {
                await(client->get("/auth/me"));
                QFAIL("/auth/me must be refused without a token");
            } catch (const ApiError& e) {
                QCOMPARE(e.status(), std::optional<int>(401));
            }
        }
        {
            Run run(apiUrl(), m_service, prefsFile());
            QVERIFY(run.load());
            QVERIFY(run.shows("loginScreen"));
            QVERIFY2(!run.theme->isDark(), "the light mode survived the restart");
            QVERIFY(run.login("ana@example.org", "wrong-password"));
            QVERIFY(UiHarness::waitFor([&] { return !run.errorBoxText().isEmpty(); }, 10000));
            QCOMPARE(run.errorBoxText(), QStringLiteral("E-mail ou mot de passe incorrect."));
            // login() first waits for the form, so this also checks that a refused attempt leaves
            // the user on the login screen.
            QVERIFY(run.login("ana@example.org", "password1"));
            QVERIFY(run.shows("homeScreen"));
        }
    }

    void serverDownShowsTheGenericSentence() {
        // A server that was there and is gone: its port now refuses connections.
        auto gone = std::make_unique<LocalServer>();
        QVERIFY(gone->start());
        // The address has to be copied before the server object is destroyed.
        const QUrl url(gone->baseUrl().toString() + "/api/v1");
        gone.reset();
        // Its own keyring service and preferences file keep this run from touching the state the
        // other tests share.
        Run run(url, freshServiceName(), m_dir.filePath("down.ini"));
        QVERIFY(run.load());
        QVERIFY(run.login("ana@example.org", "password1"));
        QVERIFY(UiHarness::waitFor([&] { return !run.errorBoxText().isEmpty(); }, 15000));
        QCOMPARE(run.errorBoxText(),
                 QStringLiteral("Connexion impossible. Vérifie ta connexion réseau et réessaie."));
    }

    // The tests below start signed out: a keyring service of their own holds no token.
    void reselectingCollectionFromAPushedPageReturnsToItsRoot() {
        Run run(apiUrl(), freshServiceName(), prefsFile());
        QVERIFY(run.load());
        QVERIFY(run.login("ana@example.org", "password1"));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        // Pushing through the router puts a page above the tab's root, so the second click on the
        // same tab has something to leave.
        run.host->router()->pushPage(Router::screenSource("DecksScreen"));
        QVERIFY(run.shows("decksScreen"));
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        QCOMPARE(run.host->router()->location(), QStringLiteral("/collection"));
        // Signing out removes the token from this test's own service, which cleanupTestCase does
        // not clear.
        QVERIFY(run.ui->click("navHome"));
        QVERIFY(run.ui->click("homeSettings"));
        QVERIFY(run.ui->click("signOutRow"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        QVERIFY(run.shows("loginScreen"));
    }

    // From pressing "Se connecter" to the first frame drawn with the home tab, ten times.
    void loginToHomeFigure() {
        QList<double> samples;
        // All ten runs share one service, so the logout closing each pass is what makes the next
        // start at the login form.
        const QString service = freshServiceName();
        for (int i = 0; i < 10; ++i) {
            Run run(apiUrl(), service, prefsFile());
            QVERIFY(run.load());
            QVERIFY(run.shows("loginScreen"));
            run.setText("loginEmail", "ana@example.org");
            run.setText("loginPassword", "password1");
            bool homeDrawn = false;
            QElapsedTimer clock;
            // With a threaded render loop frameSwapped is emitted from the render thread; naming
            // the view as context delivers the call on the view's thread. The clock is invalid
            // until started, which rules out earlier frames, and homeDrawn limits each pass to one
            // sample.
            QObject::connect(run.ui->view(), &QQuickWindow::frameSwapped, run.ui->view(), [&] {
                QQuickItem* home = run.ui->find("homeScreen");
                if (!homeDrawn && clock.isValid() && home && home->isVisible()) {
                    homeDrawn = true;
                    samples << clock.nsecsElapsed() / 1e6;
                }
            });
            // Started after the fields are filled, so the figure covers the click and what follows
            // it, not the form setup.
            clock.start();
            QVERIFY(run.ui->click("loginSubmit"));
            QVERIFY(UiHarness::waitFor([&] { return homeDrawn; }, 10000));
            await(run.container.read(authStateProvider)->logout());
            QVERIFY(run.shows("loginScreen"));
        }
        std::sort(samples.begin(), samples.end());
        // Ten sorted samples have two middle ones, at indexes 4 and 5: 80 and 90 ms give 85.
        // Changing the loop count means changing these indexes. The result is only logged; no
        // limit is enforced.
        const double median = (samples[4] + samples[5]) / 2;
        qInfo("login to home first frame: median %.1f ms over 10 (min %.1f, max %.1f)", median,
              samples.first(), samples.last());
    }
};

QTEST_MAIN(TestSessionEndToEnd)
#include "tst_session_e2e.moc"

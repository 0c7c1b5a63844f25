// labels: keyring;screenshots
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "main.h"
#include "routes.h"
#include "shared/navigation/router_host.h"
#include "support/await_task.h"
#include "support/keyring_service.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QTcpServer>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// The text expected when no server answers. The "unreachable" row compares it with the whole of
// loginErrorText, so accents and punctuation count.
const QString generic =
    QStringLiteral("Connexion impossible. Vérifie ta connexion réseau et réessaie.");

constexpr int passwordEcho = 2; // TextInput.Password

// An address where nothing listens: the connection is refused at once.
QUrl closedPortUrl() {
    // Listening without naming a port lets the system pick a free one. The number has to be read
    // before close(), because serverPort() gives 0 once the server no longer listens.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
}

// The one user of these tests. Login and register replies carry it under "user", while the
// /auth/me reply is this object itself.
Json userJson() {
    return Json{{"id", 1}, {"name", "Ana"}, {"email", "ana@example.org"}};
}

// The whole window as start-up builds it, over a scripted backend and a fresh keyring entry.
struct App {
    // An empty baseUrl selects the scripted server, so a test passes an address only to reach
    // something else. The client gives up after 2 s, which is what ends a stalled request in the
    // restore test.
    explicit App(QUrl baseUrl = {}, std::optional<QString> token = std::nullopt)
        : store(
              std::make_shared<SecureStorageService>(freshKeyringService("lumora-test-shell"), 5s))
        , client(std::make_shared<ApiClient>(
              ApiConfig{baseUrl.isEmpty() ? server.url() : baseUrl, 2s, 2s}, store)) {
        // The token has to be in the keyring before the host and window exist, or the start-up
        // session check would find nothing to restore.
        if (token)
            await(store->saveToken(*token));
        // Both overrides go in before RouterHost gets the container, so that what is built from it
        // uses this test's keyring entry and server.
        theme.container()->overrideWith(secureStorageProvider, store);
        theme.container()->overrideWith(apiClientProvider, client);
        host = std::make_unique<RouterHost>(theme.container(), routerProvider);
        ui = std::make_unique<UiHarness>();
    }
    // The window goes first because it shows the host's router, then the host. Only after that is
    // the keyring entry cleared, when neither of them is left to use it.
    ~App() {
        ui.reset();
        host.reset();
        try {
            // An exception that leaves a destructor ends the whole test program, so a keyring
            // failure here is swallowed and the remaining tests still run.
            await(store->clearAll());
        } catch (...) {
        }
    }

    // Loads the window and lets the start-up session check end: a restored session builds a new
    // router, and the pages of the first one must be gone before a test touches any field.
    bool load() {
        // The chain stops at the first step that fails. The session can be settled while the host
        // still holds the router of the previous state, hence the second wait, which compares the
        // two. The comma operator drops whatever settle() gives and makes the last step count as
        // true.
        return ui->load(QUrl(QString::fromLatin1(lumoraAppUrl))) &&
               UiHarness::waitFor([this] { return !auth()->state().isLoading(); }) &&
               UiHarness::waitFor(
                   [this] { return router()->signedIn() == isSignedIn(auth()->state()); }) &&
               (UiHarness::settle(100), true);
    }
    // Asks the host on each call, since the router can be replaced when the session changes. Call
    // it again after signing in or out instead of keeping the pointer.
    Router* router() const { return host->router(); }
    AuthNotifier* auth() { return theme.container()->read(authStateProvider); }
    // Polls until the item exists and is visible, for pages that arrive after a reply or a
    // transition. Use visible() where the state must already hold at the moment of the call.
    bool shows(const QString& name) const {
        return UiHarness::waitFor([&] {
            QQuickItem* item = ui->find(name);
            return item && item->isVisible();
        });
    }
    // Looks once, without waiting, and gives null both for a missing item and for a hidden one. A
    // negated check therefore passes in either case.
    QQuickItem* visible(const QString& name) const {
        QQuickItem* item = ui->find(name);
        return item && item->isVisible() ? item : nullptr;
    }
    // Takes the field's name without its suffix: "loginEmail" sets the text of "loginEmailInput".
    // The text is set as a property, so no key events are sent and the focus stays where it was.
    // QVERIFY2 contains a bare return, which is why this helper returns void.
    void setText(const QString& field, const QString& text) {
        QQuickItem* input = ui->find(field + "Input");
        QVERIFY2(input, qPrintable(field));
        input->setProperty("text", text);
    }
    // The "<missing>" text keeps a comparison with an empty string from passing just because the
    // item is not there, as in the errorText checks.
    QString property(const QString& name, const char* property) const {
        QQuickItem* item = ui->find(name);
        return item ? item->property(property).toString() : QStringLiteral("<missing>");
    }
    // Signs in through the notifier and not through the form, for tests that are about the pages
    // behind the login. The scripted reply must be in place before login() is called. The home
    // page may appear a little after the call ends, so it is waited for.
    bool signIn() {
        server.on("POST", "/api/v1/auth/login",
                  ScriptedReply::json({{"token", "tok"}, {"user", userJson()}}));
        await(auth()->login("ana@example.org", "password1"));
        return shows("homeScreen");
    }
    // Whether the keyboard reaches the page inside `name` (a stack, a page).
    bool keysReach(const QString& name) const {
        // The focused item is usually a field or button deep inside the page, so the search climbs
        // from it through its parents. With no focused item the loop does not run and the poll
        // goes on.
        return UiHarness::waitFor([&] {
            for (QQuickItem* item = ui->view()->activeFocusItem(); item; item = item->parentItem())
                if (item->objectName() == name)
                    return true;
            return false;
        });
    }

    // The order of these members matters. They are initialised from top to bottom, and the
    // client's initialiser uses both server and store; destruction runs the other way, so the
    // server outlives the client.
    ScriptedHttpServer server;
    ThemeScope theme{ThemeMode::Light};
    std::shared_ptr<SecureStorageService> store;
    std::shared_ptr<ApiClient> client;
    std::unique_ptr<RouterHost> host;
    std::unique_ptr<UiHarness> ui;
};

} // namespace

// Drives the real window through clicks and keys and looks items up by objectName. The tests that
// use the window build their own App, so the scripted replies, the recorded requests and the
// session of one do not reach the next.
class TestAppShell : public QObject {
    Q_OBJECT

private slots:
    void signedOutStartShowsLogin() {
        App app;
        QVERIFY2(app.load(), qPrintable(app.ui->errors()));
        QVERIFY(app.shows("loginScreen"));
        // Signed out, neither the tab shell nor the message bar is made at all.
        QVERIFY(!app.ui->find("appShell"));
        QVERIFY(!app.ui->find("messageBar"));
        // Typing goes straight into the email field.
        QVERIFY(
            UiHarness::waitFor([&] { return app.ui->find("loginEmailInput")->hasActiveFocus(); }));
        QVERIFY(!app.ui->saveScreenshot("login").isEmpty());
    }

    // "1234567" is one character short of the minimum of 8 and "12345678" just meets it. "a@"
    // counts as a valid email here, so the form's own check is looser than a full address check.
    void invalidFieldsShowTheirMessagesAndSendNothing_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("both") << "ana"
                              << "1234567"
                              << "Email invalide"
                              << "Min. 8 caractères";
        QTest::newRow("email") << "ana"
                               << "12345678"
                               << "Email invalide"
                               << "";
        QTest::newRow("password") << "a@"
                                  << "1234567"
                                  << ""
                                  << "Min. 8 caractères";
    }

    void invalidFieldsShowTheirMessagesAndSendNothing() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        App app;
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        // Nothing is checked while typing.
        app.setText("loginEmail", email);
        app.setText("loginPassword", password);
        QCOMPARE(app.property("loginEmail", "errorText"), QString());
        QVERIFY(app.ui->click("loginSubmit"));
        QCOMPARE(app.property("loginEmail", "errorText"), emailError);
        QCOMPARE(app.property("loginPassword", "errorText"), passwordError);
        // A request sent by mistake would reach the server only after the event loop has run, so
        // the list is read after a short wait.
        QTest::qWait(50);
        QVERIFY(app.server.requests().isEmpty());
    }

    void enterSubmitsTrimmedEmailAndRawPassword() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        app.server.on("POST", "/api/v1/auth/login",
                      ScriptedReply::json({{"token", "tok"}, {"user", userJson()}}));
        app.setText("loginEmail", "  ana@example.org ");
        app.setText("loginPassword", " secret12 ");
        // The click gives the password field the keyboard focus; setText() does not, and Enter
        // would otherwise go to the email field.
        QVERIFY(app.ui->click("loginPasswordInput"));
        QVERIFY2(app.ui->find("loginPasswordInput")->hasActiveFocus(),
                 qPrintable(QDebug::toString(app.ui->view()->activeFocusItem())));
        app.ui->pressKey(Qt::Key_Return);
        // Checked without waiting: the key press itself must start the attempt, and no reply can
        // have been handled yet.
        QVERIFY2(app.auth()->state().isLoading(), "Enter in the password field submits");
        QVERIFY(app.server.waitForRequests(1));
        // The body is compared byte for byte, so the order of the keys counts too. The email has
        // lost its surrounding spaces while the password keeps them, as they may be part of it.
        QCOMPARE(app.server.requests().first().body,
                 QByteArray(R"({"email":"ana@example.org","password":" secret12 "})"));
        QVERIFY(app.shows("homeScreen"));
        QVERIFY(app.visible("navigationBar"));
    }

    void tabWalksTheLoginPageInReadingOrder() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        QVERIFY(
            UiHarness::waitFor([&] { return app.ui->find("loginEmailInput")->hasActiveFocus(); }));
        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            app.ui->pressKey(Qt::Key_Tab);
            QQuickItem* focused = app.ui->view()->activeFocusItem();
            visited << (focused ? focused->objectName() : QStringLiteral("<none>"));
        }
        QCOMPARE(visited, (QStringList{"loginPasswordInput", "loginPasswordVisibility",
                                       "loginSubmit", "loginToRegister"}));
    }

    void eyeButtonFlipsThePasswordVisibility() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        // The same item is kept for the whole test, so the button has to change the mode of the
        // existing field. Mode 0 is TextInput.Normal, which shows the text.
        QQuickItem* input = app.ui->find("loginPasswordInput");
        QCOMPARE(input->property("echoMode").toInt(), passwordEcho);
        QVERIFY(app.ui->click("loginPasswordVisibility"));
        QCOMPARE(input->property("echoMode").toInt(), 0);
        QVERIFY(app.ui->click("loginPasswordVisibility"));
        QCOMPARE(input->property("echoMode").toInt(), passwordEcho);
    }

    void refusedAttemptShowsItsTextInTheBox_data() {
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused") << true << "Identifiants invalides";
        QTest::newRow("unreachable") << false << generic;
    }

    void refusedAttemptShowsItsTextInTheBox() {
        QFETCH(bool, serverUp);
        QFETCH(QString, expected);
        // An empty QUrl makes App use its own scripted server. With the closed port the reply
        // scripted below is never asked for, and the client's own error text is shown.
        App app(serverUp ? QUrl() : closedPortUrl());
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        QVERIFY(!app.visible("loginError"));
        // The 300 ms delay keeps the attempt running long enough for the busy button to be seen.
        app.server.on(
            "POST", "/api/v1/auth/login",
            ScriptedReply::json({{"message", "Identifiants invalides"}}, 401).after(300ms));
        app.setText("loginEmail", "ana@example.org");
        app.setText("loginPassword", "password1");
        // Kept to compare afterwards: a failed attempt must not replace the router, since a new
        // one would bring a new login page with empty fields.
        Router* const router = app.router();
        QVERIFY(app.ui->click("loginSubmit"));
        // A refused connection fails almost at once, so the busy state is looked for only when the
        // server delays its answer.
        if (serverUp) {
            // The same page stays while the attempt runs; its button is busy.
            QVERIFY(app.shows("loginScreen"));
            QVERIFY(UiHarness::waitFor([&] {
                QQuickItem* button = app.visible("loginSubmit");
                return button && button->property("busy").toBool() && !button->isEnabled();
            }));
        }
        QVERIFY(UiHarness::waitFor([&] { return app.visible("loginError") != nullptr; }));
        QCOMPARE(app.property("loginErrorText", "text"), expected);
        // The same router and page, with what was typed.
        QCOMPARE(app.router(), router);
        QCOMPARE(app.property("loginEmailInput", "text"), QStringLiteral("ana@example.org"));
        QCOMPARE(app.property("loginPasswordInput", "text"), QStringLiteral("password1"));
    }

    // A restore that timed out leaves the token in place; "Réessayer" checks it again.
    void anUnreachableRestoreCanBeTriedAgain() {
        App app({}, QStringLiteral("tok-kept"));
        // The server takes the request and never answers, so the session check ends by the
        // client's timeout and load() returns with the token still stored.
        app.server.on("GET", "/api/v1/auth/me", ScriptedReply::stall());
        QVERIFY(app.load());
        QVERIFY(app.shows("loginRetryRestore"));
        QVERIFY2(app.property("loginErrorText", "text").contains(u"Délai"),
                 qPrintable(app.property("loginErrorText", "text")));
        QVERIFY(!app.ui->saveScreenshot("login-restore-failed").isEmpty());

        // Replaces the stalled reply for the same path, so the second check succeeds.
        app.server.on("GET", "/api/v1/auth/me", ScriptedReply::json(userJson()));
        QVERIFY(app.ui->click("loginRetryRestore"));
        QVERIFY(app.shows("homeScreen"));
        // Exactly two checks are expected, one at start-up and one from the button. The second
        // must still carry the token that was stored before the window opened.
        QList<RecordedRequest> checks;
        for (const RecordedRequest& request : app.server.requests())
            if (request.path == "/api/v1/auth/me")
                checks.append(request);
        QCOMPARE(checks.size(), 2);
        QCOMPARE(checks.last().header("Authorization"),
                 std::optional<QByteArray>("Bearer tok-kept"));
    }

    // A refused token is no network trouble: nothing to try again.
    void aRefusedRestoreOffersNoRetry() {
        // Here the server does answer, with 401. The login page shows an error as it does after a
        // timeout, but asking again with the same token would change nothing.
        App app({}, QStringLiteral("tok-refused"));
        app.server.on("GET", "/api/v1/auth/me",
                      ScriptedReply::json({{"message", "Unauthenticated."}}, 401));
        QVERIFY(app.load());
        QVERIFY(app.shows("loginError"));
        QVERIFY(!app.visible("loginRetryRestore"));
    }

    void registrationLandsOnHome() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        QVERIFY(app.ui->click("loginToRegister"));
        QVERIFY(app.shows("registerScreen"));
        QVERIFY(!app.ui->saveScreenshot("register").isEmpty());
        app.server.on("POST", "/api/v1/auth/register",
                      ScriptedReply::json({{"token", "tok"}, {"user", userJson()}}, 201));
        // Three spaces pass the form's required check and are then trimmed, so the name is sent as
        // an empty string. A name left empty is refused, as registrationBackReturnsToLogin shows.
        app.setText("registerName", "   ");
        app.setText("registerEmail", " ana@example.org ");
        app.setText("registerPassword", "password1");
        QVERIFY(app.ui->click("registerSubmit"));
        QVERIFY(app.shows("homeScreen"));
        // first() is the registration only because a start without a token sends no request of its
        // own.
        const Json body = app.server.requests().first().jsonBody();
        QCOMPARE(body["name"].get<std::string>(), std::string());
        QCOMPARE(body["email"].get<std::string>(), std::string("ana@example.org"));
        QCOMPARE(app.router()->location(), QStringLiteral("/home"));
    }

    void registrationBackReturnsToLogin() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.shows("loginScreen"));
        QVERIFY(app.ui->click("loginToRegister"));
        QVERIFY(app.shows("registerScreen"));
        // Submitting the untouched form must keep the page open with its error shown; the way back
        // to login is tried from that state.
        QVERIFY(app.ui->click("registerSubmit"));
        QCOMPARE(app.property("registerName", "errorText"), QStringLiteral("Champ requis"));
        QVERIFY(app.ui->click("registerToLogin"));
        QVERIFY(app.shows("loginScreen"));
        QCOMPARE(app.router()->location(), QStringLiteral("/login"));
    }

    void reselectingTheTabReturnsToItsRoot() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.signIn());
        // The keyboard follows the page shown: the tab's page, a page over it, the tab again.
        QVERIFY(app.keysReach("branchStack0"));
        QVERIFY(app.ui->click("homeSettings"));
        QVERIFY(app.keysReach("topLevelStack"));
        QVERIFY(app.router()->pop());
        QVERIFY(app.keysReach("branchStack0"));
        QVERIFY(app.ui->click("navCollection"));
        QVERIFY(app.shows("collectionListScreen"));
        // Pushed without a location, over the collection list in the same tab. Using the decks
        // page also shows that a page belongs to the stack it was pushed on.
        app.router()->pushPage(QUrl("qrc:/Lumora/Decks/DecksScreen.qml"));
        QVERIFY(app.shows("decksScreen"));
        QVERIFY(!app.visible("collectionListScreen"));
        QVERIFY(app.ui->click("navSearch"));
        QVERIFY(app.shows("searchScreen"));
        // Coming back from another tab keeps the stack, so the pushed page is still on top. The
        // next click hits the tab that is already selected and takes the stack back to its root
        // page.
        QVERIFY(app.ui->click("navCollection"));
        QVERIFY(app.shows("decksScreen"));
        QVERIFY(app.ui->click("navCollection"));
        QVERIFY(app.shows("collectionListScreen"));
        QCOMPARE(app.router()->branch(1)->count(), 1);
    }

    void decksTabAndScan() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.signIn());
        QVERIFY(app.ui->click("navDecks"));
        QVERIFY(app.shows("decksScreen"));
        QVERIFY(!app.ui->saveScreenshot("decks").isEmpty());

        QVERIFY(app.ui->click("navCollection"));
        QVERIFY(app.ui->click("collectionScan"));
        QVERIFY(app.shows("scanScreen"));
        QVERIFY(!app.ui->saveScreenshot("scan").isEmpty());
        // The scan page lies on the top-level stack and covers the whole tab shell, bar included.
        QVERIFY(!app.visible("navigationBar"));
        auto* scan = app.ui->findObject("scanViewModel");
        QVERIFY(scan);
        // The default of 2000 ms is checked first, then cut to 300 ms: a shorter wait for the
        // test, yet long enough to see the progress state.
        QCOMPARE(scan->property("recognitionMs").toInt(), 2000);
        scan->setProperty("recognitionMs", 300);
        QVERIFY(app.ui->click("scanCapture"));
        QVERIFY(app.visible("scanProgress"));
        QVERIFY(!app.visible("scanCapture"));
        QVERIFY(!app.visible("scanResult"));
        QVERIFY(UiHarness::waitFor([&] { return app.visible("scanResult") != nullptr; }, 2000));
        QVERIFY(!app.ui->find("scanAddToCollection")->isEnabled());
        QVERIFY(!app.ui->find("scanAddToWishlist")->isEnabled());
        QVERIFY(!app.ui->saveScreenshot("scan-result").isEmpty());

        // On a wide window the result stays one centred column, its text beside its picture,
        // on the page's own dark surface whatever the theme.
        app.ui->resize(QSize(1280, 720));
        QQuickItem* thumbnail = app.ui->find("scanSampleThumbnail");
        QQuickItem* text = app.ui->find("scanSampleText");
        // The distance from the picture's right edge to the text's left edge, in scene
        // coordinates. With the picture at x 400 and 120 wide, text at 536 gives 536 - 520 = 16. A
        // negative value would mean that the text starts before the picture ends.
        const qreal gap =
            text->mapToScene({0, 0}).x() - (thumbnail->mapToScene({0, 0}).x() + thumbnail->width());
        QVERIFY2(gap >= 0 && gap <= 24, qPrintable(QString::number(gap)));
        QCOMPARE(app.ui->find("scanSampleCard")->property("color").value<QColor>(),
                 QColor("#1e1e1e"));
        QVERIFY(!app.ui->saveScreenshot("scan-result-wide").isEmpty());
        app.ui->resize(QSize(412, 892));

        QVERIFY(app.ui->click("scanAgain"));
        QVERIFY(app.visible("scanCapture"));
        QVERIFY(app.ui->find("scanCapture")->isEnabled());

        // Leaving during a capture: the page and its timer go with it.
        QPointer<QObject> capturing = scan;
        QVERIFY(app.ui->click("scanCapture"));
        QVERIFY(capturing->property("scanning").toBool());
        QVERIFY(app.ui->click("scanBack"));
        QVERIFY(app.shows("collectionListScreen"));
        QVERIFY(UiHarness::waitFor([&] { return capturing.isNull(); }));
        QCOMPARE(app.router()->location(), QStringLiteral("/collection"));
    }

    void settingsThemeAndSignOut() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.signIn());
        QVERIFY(app.ui->click("homeSettings"));
        QVERIFY(app.shows("settingsScreen"));
        auto* theme = app.theme.container()->read(themeProvider);
        // The scope starts in light mode with the default accent.
        QVERIFY(app.ui->find("themeModeSegments")->property("currentIndex").toInt() == 1);
        QVERIFY(app.ui->find("swatchVioletCheck")->opacity() > 0);
        QVERIFY(!app.ui->saveScreenshot("settings-light").isEmpty());

        QVERIFY(app.ui->click("swatchOr"));
        QVERIFY(
            UiHarness::waitFor([&] { return theme->state().accentColor().rgba() == 0xFFF9A825; }));
        // The check marks are compared by opacity because both items exist all the time. Waiting
        // for exactly 1 and 0 lets a fade between them finish.
        QVERIFY(UiHarness::waitFor([&] {
            return app.ui->find("swatchOrCheck")->opacity() == 1 &&
                   app.ui->find("swatchVioletCheck")->opacity() == 0;
        }));
        // The mark's colour depends on its swatch: black on the bright accent chosen above, white
        // on the other one.
        QCOMPARE(app.ui->find("swatchOrCheck")->property("color").value<QColor>(),
                 QColor(Qt::black));
        QCOMPARE(app.ui->find("swatchAnthraciteCheck")->property("color").value<QColor>(),
                 QColor(Qt::white));

        QVERIFY(app.ui->click("themeModeDark"));
        QVERIFY(UiHarness::waitFor([&] { return theme->state().themeMode() == ThemeMode::Dark; }));
        QVERIFY(UiHarness::waitFor(
            [&] { return app.ui->find("themeModeSegments")->property("currentIndex") == 0; }));
        QTest::qWait(400);
        QVERIFY(!app.ui->saveScreenshot("settings-dark").isEmpty());

        // "Annuler" leaves the session alone and sends nothing.
        const qsizetype before = app.server.requests().size();
        QVERIFY(app.ui->click("signOutRow"));
        QVERIFY(app.shows("confirmDialogNo"));
        QVERIFY(app.ui->click("confirmDialogNo"));
        QTest::qWait(300);
        QCOMPARE(app.server.requests().size(), before);
        QVERIFY(isSignedIn(app.auth()->state()));

        app.server.on("POST", "/api/v1/auth/logout", ScriptedReply::empty(204));
        QVERIFY(app.ui->click("signOutRow"));
        QVERIFY(app.shows("confirmDialogYes"));
        QVERIFY(app.ui->click("confirmDialogYes"));
        QVERIFY(app.shows("loginScreen"));
        // Signing out must also remove the token from the keyring, or the next start would restore
        // the session.
        QCOMPARE(await(app.store->getToken()), std::optional<QString>());
        // No tab may keep pages of the ended session, so each stack of the current router has to
        // be empty.
        for (int b = 0; b < app.router()->table().branchCount(); ++b)
            QVERIFY(app.router()->branch(b)->isEmpty());
    }

    void unknownLocationShowsNotFound() {
        App app;
        QVERIFY(app.load());
        QVERIFY(app.signIn());
        // "abc" is not a number, so the deck route does not match and the not-found page shows the
        // location as it was asked for. "/decks/77" below does match, and a deck the server lacks
        // is then an error inside the detail page.
        app.router()->go("/decks/abc");
        QVERIFY(app.shows("notFoundScreen"));
        QCOMPARE(app.property("notFoundLocation", "text"), QStringLiteral("/decks/abc"));
        QVERIFY(app.ui->click("notFoundHome"));
        QVERIFY(app.shows("homeScreen"));
        app.router()->go("/decks/77");
        QVERIFY(app.shows("deckDetailScreen"));
        // The page asks for deck 77 (this backend knows none and answers 404).
        QVERIFY(UiHarness::waitFor([&] {
            return std::any_of(
                app.server.requests().begin(), app.server.requests().end(),
                [](const RecordedRequest& r) { return r.path == "/api/v1/decks/77"; });
        }));
        QVERIFY(app.shows("deckError"));
    }
};

// QTEST_MAIN creates the GUI application object that a window needs. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAppShell)
#include "tst_app_shell.moc"

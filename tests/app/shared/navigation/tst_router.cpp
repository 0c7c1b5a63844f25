/*
 * Checks the navigation rules on Router alone, with no window, server or keyring. The tests build
 * a router from a route table and a signed-in flag, move it with go, push, pop, pushPage or
 * selectTab, and read back its location and stacks. Each tab has its own stack, and one top-level
 * stack covers the tabs while it holds pages. Pages are only URLs with properties here, so no QML
 * is loaded and made-up addresses will do. One test brings its own table to show that the rules
 * come from the table.
 */
#include "features/auth/data/auth_notifier.h"
#include "routes.h"
#include "shared/models/card_model.h"
#include "shared/models/deck_model.h"
#include "shared/navigation/router.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <limits>

using namespace lumora;

namespace {

// The session states a row of redirect_data can name. stateFor() turns them into real SessionState
// values.
enum class Session { SignedOut, Loading, Failed, SignedIn };

// There is no default label, so the compiler can warn when an enumerator is added. SignedIn leaves
// the switch for the return at the end, which also gives every path a value.
SessionState stateFor(Session session) {
    switch (session) {
    case Session::SignedOut:
        return SessionState::data(std::nullopt);
    case Session::Loading:
        return SessionState::loading();
    case Session::Failed:
        return SessionState::error(std::make_exception_ptr(TextError("jeton refusé")));
    case Session::SignedIn:
        break;
    }
    return SessionState::data(UserModel({1, "Ana", "ana@example.org"}));
}

// Gives an equal card on each call, so a test can push one and compare what arrives with another.
// The braces zero the numeric fields that are not set here.
CardModel card() {
    CardModel::Fields fields{};
    fields.id = 5;
    fields.name = QStringLiteral("Island");
    fields.typeLine = QStringLiteral("Basic Land — Island");
    return CardModel(fields);
}

// Takes the file name up to its first dot: "qrc:/Lumora/Decks/DecksScreen.qml" gives
// "DecksScreen".
QString screenOf(const StackPage& page) {
    return page.source.fileName().section(u'.', 0, 0);
}

// The screen the user would see. A page on the top-level stack covers the tabs, so the current tab
// counts only while that stack is empty, and must then hold a page itself.
QString topScreen(const Router& router) {
    const PageStackModel* stack =
        router.topLevel()->isEmpty() ? router.branch(router.currentBranch()) : router.topLevel();
    return screenOf(stack->top());
}

} // namespace

// Lets Session travel through QVariant, which the test table's columns use. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Session)

class TestRouter : public QObject {
    Q_OBJECT

private slots:
    // Each of the three states that are not signed in runs through nine guarded locations plus
    // /login and /register, which makes 33 rows. Eight signed-in rows follow.
    void redirect_data() {
        QTest::addColumn<Session>("session");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("shell");

        // "/nowhere" is in the list on purpose: while signed out, even an unknown location leads
        // to login and not to the not-found page.
        const QStringList guarded{"/home",    "/collection", "/search",   "/wishlist", "/decks",
                                  "/decks/3", "/scan",       "/settings", "/nowhere"};
        const QList<std::pair<Session, const char*>> signedOut{{Session::SignedOut, "signed out"},
                                                               {Session::Loading, "loading"},
                                                               {Session::Failed, "error"}};
        for (const auto& [session, name] : signedOut) {
            for (const QString& location : guarded)
                QTest::addRow("%s %s", name, qPrintable(location))
                    << session << location << "/login" << false;
            QTest::addRow("%s /login", name) << session << "/login"
                                             << "/login" << false;
            QTest::addRow("%s /register", name) << session << "/register"
                                                << "/register" << false;
        }
        QTest::newRow("signed in /login") << Session::SignedIn << "/login"
                                          << "/home" << true;
        QTest::newRow("signed in /register") << Session::SignedIn << "/register"
                                             << "/home" << true;
        // The trailing slash must not get round the rule that keeps signed-in users off the
        // registration page.
        QTest::newRow("signed in /register/") << Session::SignedIn << "/register/"
                                              << "/home" << true;
        QTest::newRow("signed in /") << Session::SignedIn << "/"
                                     << "/home" << true;
        // Settings and scan are top-level pages, so the location is kept but the tab shell is
        // covered.
        QTest::newRow("signed in /settings") << Session::SignedIn << "/settings"
                                             << "/settings" << false;
        QTest::newRow("signed in /scan") << Session::SignedIn << "/scan"
                                         << "/scan" << false;
        QTest::newRow("signed in /wishlist") << Session::SignedIn << "/wishlist"
                                             << "/wishlist" << true;
        QTest::newRow("signed in /decks/42") << Session::SignedIn << "/decks/42"
                                             << "/decks/42" << true;
    }

    // Both ways of navigating go through the redirect.
    void redirect() {
        QFETCH(Session, session);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        QFETCH(bool, shell);
        for (const bool push : {false, true}) {
            // A new router for each pass, so the result of go() cannot influence that of push().
            // Only the flag from isSignedIn() reaches it, which is how loading and failed sessions
            // come to be treated as signed out.
            Router router(appRoutes(), isSignedIn(stateFor(session)));
            push ? router.push(location) : router.go(location);
            QCOMPARE(router.location(), expected);
            QCOMPARE(router.shellVisible(), shell);
        }
    }

    void startsAtHomeUnderTheRedirect() {
        Router signedOut(appRoutes(), false);
        QCOMPARE(signedOut.location(), QStringLiteral("/login"));
        QCOMPARE(topScreen(signedOut), QStringLiteral("LoginScreen"));
        QVERIFY(!signedOut.canPop());

        Router signedIn(appRoutes(), true);
        QCOMPARE(signedIn.location(), QStringLiteral("/home"));
        QCOMPARE(signedIn.currentBranch(), 0);
        QCOMPARE(topScreen(signedIn), QStringLiteral("HomeScreen"));
        // Starts at 1 because tab 0 is the one shown and already holds the home page.
        for (int b = 1; b < signedIn.table().branchCount(); ++b)
            QVERIFY2(signedIn.branch(b)->isEmpty(), "tabs are built when first shown");
    }

    void registrationIsPushedOverLoginAndPopsBack() {
        Router router(appRoutes(), false);
        router.push("/register");
        QCOMPARE(router.location(), QStringLiteral("/register"));
        // Login stays underneath, so pop() has a page to return to. The second pop() meets the
        // last page, answers false and changes nothing.
        QCOMPARE(router.topLevel()->count(), 2);
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/login"));
        QVERIFY(!router.pop());
        QCOMPARE(router.location(), QStringLiteral("/login"));
    }

    void reselectingResetsSwitchingKeeps() {
        Router router(appRoutes(), true);
        router.selectTab(1);
        QCOMPARE(router.location(), QStringLiteral("/collection"));
        router.push("/collection/detail", QVariant::fromValue(card()));
        QCOMPARE(router.location(), QStringLiteral("/collection/detail"));
        QCOMPARE(router.branch(1)->count(), 2);

        // Tab 1 now holds the list and the detail. Leaving and returning must keep both, and the
        // location follows the top page of whichever tab is shown.
        router.selectTab(2);
        QCOMPARE(router.location(), QStringLiteral("/search"));
        router.selectTab(1);
        QCOMPARE(router.location(), QStringLiteral("/collection/detail"));
        QCOMPARE(router.branch(1)->count(), 2);

        router.selectTab(1);
        QCOMPARE(router.location(), QStringLiteral("/collection"));
        QCOMPARE(router.branch(1)->count(), 1);
        QCOMPARE(router.currentBranch(), 1);

        // Reselecting a tab at its root leaves it alone.
        router.selectTab(1);
        QCOMPARE(router.branch(1)->count(), 1);
    }

    void aShellPageCoveredByATopLevelPageComesBack() {
        Router router(appRoutes(), true);
        // Goes to the top-level stack and leaves the home tab untouched. Popping empties that
        // stack, and the location is read from the tab again.
        router.push("/settings");
        QVERIFY(!router.shellVisible());
        QCOMPARE(router.location(), QStringLiteral("/settings"));
        QVERIFY(router.pop());
        QVERIFY(router.shellVisible());
        QCOMPARE(router.location(), QStringLiteral("/home"));
    }

    // The card detail opened from search stays in the search tab, which stays selected.
    void aDetailPushedFromAnotherTabStaysInThatTab() {
        Router router(appRoutes(), true);
        router.selectTab(2);
        // The route belongs to tab 1, but push() puts the page on the tab being shown. With go(),
        // the same location switches to tab 1, as the next test checks.
        router.push("/collection/detail", QVariant::fromValue(card()));
        QCOMPARE(router.currentBranch(), 2);
        QCOMPARE(router.branch(2)->count(), 2);
        QVERIFY(router.branch(1)->isEmpty());
        QCOMPARE(router.branch(2)->top().properties.value("card").value<CardModel>(), card());
        router.selectTab(2);
        QCOMPARE(router.location(), QStringLiteral("/search"));
    }

    void goToANestedLocationBuildsItsParents() {
        Router router(appRoutes(), true);
        // The route's parent is placed below it, so tab 1 receives the list and then the detail
        // although the list was never visited. Without it, pop() would have nowhere to go.
        router.go("/collection/detail", QVariant::fromValue(card()));
        QCOMPARE(router.currentBranch(), 1);
        QCOMPARE(router.branch(1)->count(), 2);
        QCOMPARE(screenOf(router.branch(1)->pages().first()),
                 QStringLiteral("CollectionListScreen"));
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/collection"));
    }

    void deckLocations_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qint64>("deckId");
        QTest::newRow("decimal") << "/decks/12"
                                 << "DeckDetailScreen" << qint64(12);
        // The highest qint64 value still names a deck. The "beyond 64 bits" row is one higher and
        // must be refused, not wrapped round to a negative id.
        QTest::newRow("largest id") << "/decks/9223372036854775807"
                                    << "DeckDetailScreen" << std::numeric_limits<qint64>::max();
        QTest::newRow("letters") << "/decks/abc"
                                 << "NotFoundScreen" << qint64(0);
        // Only decimal digits make an id, so a prefix that some number parsers accept is refused.
        QTest::newRow("hexadecimal") << "/decks/0x1f"
                                     << "NotFoundScreen" << qint64(0);
        QTest::newRow("beyond 64 bits") << "/decks/9223372036854775808"
                                        << "NotFoundScreen" << qint64(0);
        QTest::newRow("deeper") << "/decks/1/cards"
                                << "NotFoundScreen" << qint64(0);
        QTest::newRow("unknown") << "/nowhere"
                                 << "NotFoundScreen" << qint64(0);
    }

    void deckLocations() {
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(qint64, deckId);
        Router router(appRoutes(), true);
        router.go(location);
        QCOMPARE(topScreen(router), screen);
        // The location stays as asked for even when no page matches it, and the not-found page
        // also receives it as a property.
        QCOMPARE(router.location(), location);
        if (screen == QStringLiteral("DeckDetailScreen")) {
            QCOMPARE(router.currentBranch(), 4);
            QCOMPARE(router.branch(4)->top().properties.value("deckId").toLongLong(), deckId);
            // With only an id in the location, the page gets no deck property at all, not an empty
            // deck.
            QVERIFY(!router.branch(4)->top().properties.contains("deck"));
        } else {
            QCOMPARE(router.topLevel()->top().properties.value("location").toString(), location);
        }
    }

    void deckExtraIsPassedWhenItIsADeck() {
        Router router(appRoutes(), true);
        const DeckModel deck(DeckModel::Fields{3, "Mono-rouge", "modern"});
        router.go("/decks/3", QVariant::fromValue(deck));
        QCOMPARE(router.branch(4)->top().properties.value("deck").value<DeckModel>(), deck);
        // An extra of the wrong type is dropped and the page still opens, because this route can
        // do without it. The card detail, whose extra is required, turns into the not-found page
        // instead.
        router.go("/decks/3", QStringLiteral("pas un deck"));
        QVERIFY(!router.branch(4)->top().properties.contains("deck"));
    }

    // The extra is judged by its type. A deck does not pass for a card, and neither does a map
    // that happens to contain an id.
    void cardDetailWithoutItsCardIsNotFound_data() {
        QTest::addColumn<QVariant>("extra");
        QTest::newRow("none") << QVariant();
        QTest::newRow("a deck") << QVariant::fromValue(DeckModel(DeckModel::Fields{1, "d", "f"}));
        QTest::newRow("a map") << QVariant(QVariantMap{{"id", 5}});
    }

    void cardDetailWithoutItsCardIsNotFound() {
        QFETCH(QVariant, extra);
        Router router(appRoutes(), true);
        router.push("/collection/detail", extra);
        QCOMPARE(topScreen(router), QStringLiteral("NotFoundScreen"));
        // The not-found page was pushed over home, so popping it leads back there.
        QVERIFY(router.pop());
        QCOMPARE(router.location(), QStringLiteral("/home"));
    }

    void plainPagesKeepTheLocationBelow() {
        Router router(appRoutes(), true);
        router.selectTab(3);
        // A page given by URL has no route, so the location remains that of the routed page below
        // it. It still counts as a page of the tab, and reselecting the tab removes it.
        router.pushPage(QUrl("qrc:/test/GoalForm.qml"), {{"goalId", 4}});
        QCOMPARE(router.location(), QStringLiteral("/wishlist"));
        QCOMPARE(router.branch(3)->count(), 2);
        QCOMPARE(router.branch(3)->top().properties.value("goalId").toInt(), 4);
        router.selectTab(3);
        QCOMPARE(router.branch(3)->count(), 1);
    }

    // A new route is one line of the table: its parameters reach the page typed, nested routes
    // build their parents from the location, and a required extra is checked by type.
    void aTableOfTheCallersOwn() {
        // The last two arguments are the home location and the one used while signed out: the
        // signed-in router below starts at "/a" and the other at "/in". Both routers share this
        // constant table.
        const auto table = std::make_shared<const RouteTable>(
            QList<Route>{
                {.pattern = "/in", .screen = QUrl("qrc:/t/In.qml"), .signedOutOnly = true},
                {.pattern = "/a", .screen = QUrl("qrc:/t/A.qml"), .branch = 0},
                {.pattern = "/a/{slug}",
                 .screen = QUrl("qrc:/t/Slug.qml"),
                 .branch = 0,
                 .parent = "/a"},
                {.pattern = "/a/{slug}/{n}",
                 .screen = QUrl("qrc:/t/N.qml"),
                 .branch = 0,
                 .parent = "/a/{slug}",
                 .params = {{"n", "number", ParamType::Integer}},
                 .extra = RouteExtra::of<CardModel>("card", RouteExtra::Presence::Required)},
                {.pattern = "/b", .screen = QUrl("qrc:/t/B.qml"), .branch = 1},
            },
            "/a", "/in");
        // The count comes from the branch numbers in the routes, here 0 and 1. "/in" names none
        // and adds no tab.
        QCOMPARE(table->branchCount(), 2);
        QCOMPARE(table->branchRoot(1), QStringLiteral("/b"));

        Router router(table, true);
        QCOMPARE(router.location(), QStringLiteral("/a"));
        router.go("/a/x-1/-7", QVariant::fromValue(card()));
        // The three pages are "/a", "/a/x-1" and "/a/x-1/-7", each parent's location being filled
        // in from the matching part of the address.
        QCOMPARE(router.branch(0)->count(), 3);
        const StackPage& top = router.branch(0)->top();
        // The segment "n" reaches the page as "number" and as a real qint64, not as text. "slug"
        // is not listed in params, so it keeps its own name and stays a string.
        QCOMPARE(top.properties.value("number").metaType(), QMetaType::fromType<qint64>());
        QCOMPARE(top.properties.value("number").toLongLong(), -7);
        QCOMPARE(top.properties.value("slug").toString(), QStringLiteral("x-1"));
        QCOMPARE(router.branch(0)->pages().at(1).location, QStringLiteral("/a/x-1"));
        QCOMPARE(router.branch(0)->pages().at(1).properties.value("slug").toString(),
                 QStringLiteral("x-1"));

        // A leading plus is refused even though "-7" was accepted, so each number has only one
        // spelling. The next call has a valid number but lacks the required card, and fails for
        // that reason.
        router.go("/a/x-1/+7", QVariant::fromValue(card()));
        QCOMPARE(router.topLevel()->top().source, Router::notFoundScreen);
        router.go("/a/x-1/7");
        QCOMPARE(router.topLevel()->top().source, Router::notFoundScreen);
        // The route is marked signedOutOnly, so a signed-in router goes home instead.
        router.go("/in");
        QCOMPARE(router.location(), QStringLiteral("/a"));

        Router signedOut(table, false);
        QCOMPARE(signedOut.location(), QStringLiteral("/in"));
    }

    void stacksAreWellBehavedModels() {
        Router router(appRoutes(), true);
        // The testers listen to the models' signals and fail the test when rows change in a way
        // that breaks the item model rules. They are attached before the first move so that the
        // changes below are watched.
        QAbstractItemModelTester tester(router.branch(1));
        QAbstractItemModelTester topTester(router.topLevel());
        // Tab 1 grows to three pages and drops two when it is reselected. The top-level stack then
        // grows to two, loses one by pop() and the last by go(), which leaves one page and none.
        router.selectTab(1);
        router.push("/collection/detail", QVariant::fromValue(card()));
        router.pushPage(QUrl("qrc:/test/Full.qml"));
        router.selectTab(1);
        router.push("/settings");
        router.push("/scan");
        router.pop();
        router.go("/collection");
        QCOMPARE(router.branch(1)->count(), 1);
        QCOMPARE(router.topLevel()->count(), 0);
    }
};

// No window is opened, so a core application object is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestRouter)
#include "tst_router.moc"

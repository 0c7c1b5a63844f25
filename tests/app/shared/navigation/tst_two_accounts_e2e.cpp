// labels: e2e;keyring
// Two accounts in one run of the app, against a real lumora-server behind a recording proxy:
// after the demo collector signs out and a new collector registers, nothing of the first
// account shows on any screen, and no request names one of its goals, wishlist items or
// sub-collections.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// Every item of the scene named `name`.
void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& into) {
    // Walks the visual tree, depth first and parent before children. A match does not end the
    // descent, so matching items nested in one another are both listed.
    if (from->objectName() == name)
        into.append(from);
    for (QQuickItem* child : from->childItems())
        collect(child, name, into);
}

// Takes a bare array as well as an object that wraps it in "data": [{"id":3},{"id":7}] and
// {"data":[{"id":3},{"id":7}]} both give 3 and 7. at() throws when a key is absent, so a changed
// response shape cannot pass for an empty list.
QList<qint64> idsIn(const nlohmann::ordered_json& list) {
    QList<qint64> ids;
    const auto& items = list.is_object() ? list.at("data") : list;
    for (const auto& item : items)
        ids.append(item.at("id").get<qint64>());
    return ids;
}

} // namespace

// Both accounts use the same AppRun, so whatever the app keeps in memory from the first could show
// up for the second. The app talks to m_proxy, which forwards to m_server and records the
// requests; the test compares that record with the ids the first account owned.
class TestTwoAccountsEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    ScriptedHttpServer m_proxy;
    QTemporaryDir m_dir;
    QString m_service;

    // Every tab once, each left when it has shown what it loads.
    void visitEveryTab(AppRun& run) {
        // A failed QVERIFY in here returns from this helper only; the caller goes on, with the
        // test already marked as failed.
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.shows("searchScreen"));
        QVERIFY(run.ui->click("navWishlist"));
        QVERIFY(run.shows("wishlistScreen"));
        QVERIFY(run.ui->click("navHome"));
        QVERIFY(run.shows("homeScreen"));
        // Gives requests that are still under way time to reach the proxy before the caller goes
        // on.
        UiHarness::settle(800);
    }

    QString label(AppRun& run, const QString& name) {
        QQuickItem* item = run.ui->find(name);
        // A missing item becomes a readable text, so a comparison fails with "<missing>" instead
        // of dereferencing null.
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        // The server has to be running first, since its address is what the proxy forwards to.
        m_proxy.forwardTo(m_server.baseUrl());
        m_service = freshKeyringService("lumora-test-two-accounts");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void theSecondAccountSeesNothingOfTheFirst() {
        AppRun run(m_proxy.url(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        // Waits for a goal tile and not just the home screen, so the first account's data is known
        // to have arrived.
        QVERIFY(run.shows("goalTile0", 10000));

        // The first account's data, as the server holds it.
        auto client = run.container.read(apiClientProvider);
        const QList<qint64> goals = idsIn(await(client->get("/goals")).json());
        const QList<qint64> wishes = idsIn(await(client->get("/wishlist")).json());
        const QList<qint64> shelves = idsIn(await(client->get("/sub-collections")).json());
        // With an empty list the search for leaks below would have nothing to look for and would
        // pass without proving anything.
        QVERIFY(!goals.isEmpty() && !wishes.isEmpty() && !shelves.isEmpty());

        // A's screens: every tab, a typed search, a sub-collection chosen.
        visitEveryTab(run);
        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.ui->click("searchFieldInput"));
        // This text is left in the field on purpose: the second account must find the search
        // empty.
        run.ui->typeText("dragon");
        UiHarness::settle(600);
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.ui->click("collectionSubCollections"));
        QVERIFY(run.shows("subCollectionTile0"));
        QVERIFY(run.ui->click("subCollectionTile0"));
        QVERIFY(run.shows("subCollectionBanner"));
        QVERIFY(run.ui->click("navHome"));
        QVERIFY(run.shows("homeScreen"));

        // Signing out through the settings, then a new account through the form.
        QVERIFY(run.ui->click("homeSettings"));
        QVERIFY(run.ui->click("signOutRow"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        QVERIFY(run.shows("loginScreen"));
        QVERIFY(run.ui->click("loginToRegister"));
        QVERIFY(run.shows("registerScreen"));
        run.setText("registerName", "Bea");
        run.setText("registerEmail", "bea@example.org");
        run.setText("registerPassword", "password1");
        // Taken just before the form is sent, so requests from this index on belong to the new
        // account, while the sign-out and the id queries above lie before it.
        const qsizetype signedIn = m_proxy.requests().size();
        QVERIFY(run.ui->click("registerSubmit"));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.shows("homeGoalsEmpty", 10000));
        QVERIFY(run.screenshot("second-account-home"));
        QCOMPARE(run.ui->view()->title(), QString("Lumora — Accueil"));

        // Every screen shows the new account's own (empty) collection.
        QCOMPARE(label(run, "homeOwnedCount").section(' ', 0, 0), QString("0"));
        QVERIFY(!run.ui->find("goalTile0"));
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionEmpty", 10000));
        // The banner may be gone or merely hidden; either is accepted.
        QVERIFY(!run.ui->find("subCollectionBanner") ||
                !run.ui->find("subCollectionBanner")->isVisible());
        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.shows("searchScreen"));
        QCOMPARE(run.text("searchField"), QString());
        // Waiting for one tile first makes sure that the list of hearts below is not empty.
        QVERIFY(run.shows("cardTileWishlist", 10000));
        QList<QQuickItem*> hearts;
        collect(run.ui->view()->contentItem(), "cardTileWishlist", hearts);
        // The new account has wished for nothing, so the tiles found must all carry the same icon.
        for (QQuickItem* heart : hearts)
            QCOMPARE(heart->property("iconName").toString(), QString("favorite"));
        QVERIFY(run.ui->click("navWishlist"));
        QVERIFY(run.shows("wishlistEmpty", 10000));
        visitEveryTab(run);

        // Not one request of the new session names the first account's records.
        QStringList leaks;
        // The id must be followed by a slash, a question mark or the end of the target. For id 12,
        // "/goals/12" and "/goals/12?x" match but "/goals/123" does not. The start is left open,
        // so a prefix such as "/api/v1" does no harm.
        const auto names = [&](const QByteArray& target, const char* path, qint64 id) {
            return QRegularExpression(QStringLiteral("%1/%2(/|\\?|$)").arg(path).arg(id))
                .match(QString::fromLatin1(target))
                .hasMatch();
        };
        for (qsizetype i = signedIn; i < m_proxy.requests().size(); ++i) {
            const QByteArray& target = m_proxy.requests()[i].target;
            for (qint64 id : goals)
                if (names(target, "/goals", id))
                    leaks << QString::fromLatin1(target);
            for (qint64 id : wishes)
                if (names(target, "/wishlist", id))
                    leaks << QString::fromLatin1(target);
            // A sub-collection can be named in the path or as a filter in the query, so both forms
            // are looked for.
            for (qint64 id : shelves)
                if (names(target, "/sub-collections", id) ||
                    target.contains("sub_collection_id=" + QByteArray::number(id)))
                    leaks << QString::fromLatin1(target);
        }
        QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(", ")));
        // Guards against an empty check: at least six requests must have been recorded since the
        // mark, so with signedIn at 40 the total has to reach 46.
        QVERIFY(m_proxy.requests().size() > signedIn + 5);
    }
};

QTEST_MAIN(TestTwoAccountsEndToEnd)
#include "tst_two_accounts_e2e.moc"

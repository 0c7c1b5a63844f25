// labels: e2e;keyring
// The home page through the window against a real lumora-server with the demo account: the
// statistics, both demo goals with the progress the server computes and the recent cards; then a
// new goal "Dragons" whose live count matches the server's, saved, and deleted from the keyboard.
// Screenshots in light and dark.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/theme/theme_notifier.h"
#include "features/goals/presentation/screens/goal_form_view_model.h"
#include "features/home/presentation/screens/home_view_model.h"
#include "shared/models/card_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using Json = nlohmann::ordered_json;
using Section = HomeViewModel::Section;

// Drives the complete app by keyboard and mouse, and takes most expected values from the server at
// run time instead of fixed numbers. The server is started once; the single test then loads the
// window, logs in, and compares the visible texts with answers fetched through the app's own API
// client. Its steps form one chain: the goal created midway becomes the third tile, which is then
// deleted, leaving the two goals the later steps start from. Moving or removing a step therefore
// affects those after it. Data that arrives asynchronously is polled for up to 10 seconds.
class TestHomeEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    // Holds the run's preferences file, and is deleted with the test object.
    QTemporaryDir m_dir;
    // Stays empty until the server has started, which is how the cleanup knows whether there is
    // anything to clear.
    QString m_service;

    // Uses the client from the running app's container, so a test's question and the page's own
    // requests go to the same server in the same way. Paths are relative to the API's base URL.
    ApiResponse server(AppRun& run, const QString& path, QueryParams query = {}) {
        return await(run.container.read(apiClientProvider)->get(path, std::move(query)));
    }
    // "owned / total" of every goal, as the server computes it, in the server's order.
    QStringList serverProgress(AppRun& run) {
        QStringList rows;
        // Sends one request for the list, then one per goal, each awaited in turn: three requests
        // for two goals.
        for (const GoalModel& goal : server(run, "/goals").list<GoalModel>()) {
            const Json progress =
                server(run, QString("/goals/%1/progress").arg(goal.id())).bareObject();
            // at() throws if a field is missing, so an incomplete answer cannot pass for a zero.
            rows.append(QString("%1 / %2")
                            .arg(progress.at("owned").get<qint64>())
                            .arg(progress.at("total").get<qint64>()));
        }
        return rows;
    }
    // Returns one entry per expected tile, blank when the tile or its count is missing or hidden.
    // While the second of two tiles is loading, the result is like {"3 / 12", ""}, which differs
    // from the server's list, so a caller polling for equality keeps waiting.
    static QStringList shownProgress(AppRun& run, int tiles) {
        QStringList rows;
        for (int i = 0; i < tiles; ++i) {
            QQuickItem* tile = run.ui->find(QString("goalTile%1").arg(i));
            auto* count = tile ? tile->findChild<QQuickItem*>("goalCount") : nullptr;
            rows.append(count && count->isVisible() ? count->property("text").toString()
                                                    : QString());
        }
        return rows;
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        // On failure the server's own output becomes the test message.
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-home");
    }

    void cleanupTestCase() {
        // Qt calls this even when initTestCase() skipped or failed, hence the check for an empty
        // name.
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void dashboardAndGoals() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(900, 900));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        // Set explicitly, so the "home-light" picture does not depend on the default theme.
        QVERIFY(run.useDarkTheme(false));

        // Every section filled with what the server holds.
        auto* home = run.ui->findAs<HomeViewModel>("homeViewModel");
        // The pointer is used through the rest of the test, so a missing view-model must stop it
        // here.
        QVERIFY(home);
        QVERIFY(UiHarness::waitFor(
            [&] {
                return home->stats() == Section::Ready && home->goals() == Section::Ready &&
                       home->recent() == Section::Ready;
            },
            10000));
        const Json stats = server(run, "/cards/stats").bareObject();
        QCOMPARE(run.ui->find("homeOwnedCount")->property("text").toString(),
                 QString("%1 / %2")
                     .arg(stats.at("owned").get<qint64>())
                     .arg(stats.at("total").get<qint64>()));
        // Mirrors the page's format: two decimals with a point in any locale, so 124.349 reads
        // "124.35 €".
        QCOMPARE(run.ui->find("homeValue")->property("text").toString(),
                 QString::number(stats.at("valueEur").get<double>(), 'f', 2) + " €");
        const QStringList progress = serverProgress(run);
        // Later steps build on these two: the new goal makes three, and its tile has index 2.
        QCOMPARE(progress.size(), 2);
        // The goals section can be Ready before the tiles have their counts, so the texts are
        // polled.
        QVERIFY(UiHarness::waitFor([&] { return shownProgress(run, 2) == progress; }, 10000));
        const qsizetype recent = server(run, "/collection/recent").list<CardModel>().size();
        // An empty list would equal an empty page, and the first recent card is clicked later on.
        QVERIFY(recent > 0);
        QCOMPARE(home->recentCards()->rowCount(), recent);
        QVERIFY(run.ui->find("recentCard0")->isVisible());
        QVERIFY(run.screenshot("home-light"));

        // Ctrl+N: a new goal, named from the keyboard; its count follows the type field.
        run.ui->pressKey(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(run.shows("goalFormScreen"));
        auto* form = run.ui->findAs<GoalFormViewModel>("goalFormViewModel");
        QVERIFY(form);
        // Nothing is clicked before typing, so the form needs time to settle with its name field
        // ready for the keys.
        UiHarness::settle(300);
        run.ui->typeText("Dragons");
        QVERIFY(run.ui->click("goalType"));
        run.ui->typeText("Dragon");
        // Only the total is used, so a small page is enough; the filter is the word typed in the
        // type field.
        const qint64 dragons =
            server(run, "/cards", {{"per_page", 10}, {"type_contains", "Dragon"}}).pageTotal();
        // The sentence expected below is in the plural, so the count has to be above one.
        QVERIFY(dragons > 1);
        const QString expected = QString("%1 cartes correspondent à ce filtre").arg(dragons);
        QVERIFY(UiHarness::waitFor(
            [&] { return run.ui->find("goalPreview")->property("text").toString() == expected; },
            10000));
        QVERIFY(run.screenshot("goal-form-light"));
        // The dark theme stays on from here, which the "home-dark" picture needs.
        QVERIFY(run.useDarkTheme(true));
        QVERIFY(run.screenshot("goal-form-dark"));

        run.ui->pressKey(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(UiHarness::waitFor([&] { return home->goalItems().size() == 3; }, 10000));
        // The new goal comes last, so the tile at index 2 is the one to delete below.
        QCOMPARE(home->goalItems().last().value<GoalModel>().name(), QString("Dragons"));
        // Asked again because the first list has no entry for the new goal.
        const QStringList withDragons = serverProgress(run);
        QCOMPARE(withDragons.size(), 3);
        QVERIFY(UiHarness::waitFor([&] { return shownProgress(run, 3) == withDragons; }, 10000));
        QVERIFY(run.screenshot("home-dark"));

        // Delete on the focused tile asks first; "Supprimer" takes it off here and on the server.
        QQuickItem* tile = run.ui->find("goalTile2");
        // Key presses go to the item with focus, so without this Delete would not reach the tile.
        tile->forceActiveFocus();
        run.ui->pressKey(Qt::Key_Delete);
        QVERIFY(run.shows("confirmDialogYes"));
        QCOMPARE(run.ui->find("confirmDialogTitle")->property("text").toString(),
                 QString("Supprimer cet objectif ?"));
        // The dialog must name the new goal before it is confirmed; otherwise a demo goal could be
        // lost.
        QCOMPARE(run.ui->find("confirmDialogText")->property("text").toString(),
                 QString("Dragons"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        QVERIFY(UiHarness::waitFor([&] { return home->goalItems().size() == 2; }, 10000));
        QCOMPARE(serverProgress(run).size(), 2);

        // A right click offers "Modifier": the form opens on the goal and counts at once.
        QQuickItem* first = run.ui->find("goalTile0");
        // The click needs window coordinates, while the tile's are its own: a 200 by 100 tile
        // placed at (20, 300) is clicked at (120, 350).
        const QPoint centre =
            first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint();
        QTest::mouseClick(run.ui->view(), Qt::RightButton, Qt::NoModifier, centre);
        QVERIFY(run.shows("menuEntry_edit"));
        QVERIFY(run.ui->click("menuEntry_edit"));
        QVERIFY(run.shows("goalFormScreen"));
        // Looked up again, since the earlier pointer belongs to the form that was closed by
        // saving.
        form = run.ui->findAs<GoalFormViewModel>("goalFormViewModel");
        QCOMPARE(form->title(), QString("Modifier l'objectif"));
        // Checked without editing anything: a count must already be on its way or present when the
        // form opens.
        QVERIFY(form->previewLoading() || form->previewCount().has_value());
        // A count not yet there compares unequal to a number, so the wait goes on. The first demo
        // goal is expected to match as many cards as the "Dragon" search.
        QVERIFY(UiHarness::waitFor([&] { return form->previewCount() == dragons; }, 10000));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(run.shows("homeScreen"));

        // A recent card opens its detail; a shortcut goes to its tab.
        QVERIFY(run.ui->click("recentCard0"));
        QVERIFY(run.shows("cardDetailScreen"));
        // The card opened must be the first record behind the list, which ties tile 0 to row 0.
        QCOMPARE(run.ui->find("cardDetailScreen")->property("card").value<CardModel>().name(),
                 home->recentRows().records().first().name());
        run.ui->pressKey(Qt::Key_Backspace);
        QVERIFY(run.shows("homeScreen"));
        // The shortcuts are at the end of the page.
        QQuickItem* scroller = run.ui->find("homeScroller");
        // Scrolls to the furthest valid offset: content of 1500 in a 900 high view gives 600, and
        // content shorter than the view gives 0 instead of a negative offset.
        scroller->setProperty(
            "contentY",
            std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
        QVERIFY(run.ui->click("homeShortcutSearch"));
        QVERIFY(run.shows("searchScreen"));
    }
};

QTEST_MAIN(TestHomeEndToEnd)
#include "tst_home_e2e.moc"

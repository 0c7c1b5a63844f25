// labels: e2e;keyring
// The search page through the window against a real lumora-server and its demo catalogue:
// typing narrows the results, the filter sheet filters, the grid choice survives a restart, the
// list loads its next page on scrolling, and a tile's ownership button reaches the server.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

// Two application runs share the server, the preferences file and the keyring service; these three
// are all that carries over from the first run to the second.
class TestSearchEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    // Both runs must open the same file, as the grid choice travels through it.
    QString prefsFile() const { return m_dir.filePath("prefs.ini"); }

    static SearchViewModel* searchOf(AppRun& run) {
        return run.ui->findAs<SearchViewModel>("searchViewModel");
    }
    static QStringList names(SearchViewModel* vm) {
        QStringList shown;
        for (const CardModel& card : vm->cardResults().records())
            shown.append(card.name());
        return shown;
    }
    // Needs at least one row, so an empty result waits the full 10 seconds and gives false. Use it
    // only where matches are expected.
    static bool settled(SearchViewModel* vm) {
        return UiHarness::waitFor(
            [vm] { return !vm->results()->loading() && vm->results()->count() > 0; }, 10000);
    }
    // The delegate of `row` in the list or grid shown.
    static QQuickItem* itemAt(QQuickItem* view, int row) {
        // Called by name because the C++ classes behind ListView and GridView are not public. The
        // result stays null when the view holds no delegate for the row, as views build them only
        // around the visible part.
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, row));
        return item;
    }
    // The order matters: the view model can be looked up only once the screen is there, and &&
    // stops at the first step that fails.
    bool openSearch(AppRun& run) {
        return run.ui->click("navSearch") && run.shows("searchScreen") && searchOf(run) &&
               settled(searchOf(run));
    }
    // Asks the server rather than the window, so it proves that a change made in the window was
    // sent.
    qint64 ownedOnServer(AppRun& run) {
        const ApiResponse stats = await(run.container.read(apiClientProvider)->get("/cards/stats"));
        return stats.bareObject().at("owned").get<qint64>();
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        // Started without the demo account: the test registers its own, which owns nothing, so the
        // owned count expected later is exactly 1.
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-search");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    // Each block is one run of the application. The first AppRun is destroyed at the end of its
    // block, before the second is built, which stands for closing and reopening.
    void findFilterScrollAndOwn() {
        {
            AppRun run(m_server.apiUrl(), m_service, prefsFile());
            QVERIFY2(run.load(), qPrintable(run.ui->errors()));
            // Registers through the provider instead of filling in a form; the home screen must
            // then follow from the changed authentication state.
            await(run.container.read(authStateProvider)
                      ->registerAccount(
                          {.name = "Ana", .email = "ana@example.org", .password = "password1"}));
            QVERIFY(run.shows("homeScreen"));
            run.container.read(themeProvider)->chooseThemeMode(ThemeMode::Light);
            QVERIFY(UiHarness::waitFor([&] { return !run.theme->isDark(); }));
            QVERIFY(openSearch(run));
            SearchViewModel* vm = searchOf(run);
            // One page of 20 cards.
            QCOMPARE(vm->results()->count(), 20);
            QVERIFY(run.ui->find("searchList")->isVisible());
            QVERIFY(!run.ui->saveScreenshot("search-list-light").isEmpty());

            // Scrolling to the end of the list loads page 2.
            QQuickItem* list = run.ui->find("searchList");
            // contentY is the top of the visible part, so contentHeight puts the view beyond the
            // last row, further than a user could leave it.
            list->setProperty("contentY", list->property("contentHeight").toReal());
            // Page 2 is added to page 1, 20 + 20, and does not replace it.
            QVERIFY(UiHarness::waitFor([vm] { return vm->results()->count() == 40; }, 10000));

            // A tile's ownership button: shown at once, and counted by the server.
            list->setProperty("contentY", 0);
            // Row 0 may have lost its delegate while the view was at the end; the pause lets the
            // view build it again before it is looked up.
            UiHarness::settle(100);
            QQuickItem* firstRow = itemAt(list, 0);
            QVERIFY(firstRow);
            // Clicking the button toggles ownership, so the card must start as not owned.
            QVERIFY(!firstRow->property("owned").toBool());
            QVERIFY(run.ui->click(firstRow->findChild<QQuickItem*>("cardTileOwned")));
            // Checked without waiting: the tile changes before the server's answer is known. The
            // line below then polls the server, with one request per try.
            QVERIFY(firstRow->property("owned").toBool());
            QVERIFY(UiHarness::waitFor([&] { return ownedOnServer(run) == 1; }, 10000));

            // Typing narrows the results once the pause has passed.
            QVERIFY(run.ui->click(run.ui->find("searchFieldInput")));
            run.ui->typeText("gold");
            // The unfiltered page may hold this card too, so its name alone proves nothing. Fewer
            // than 20 names shows that the narrowed results have replaced the full page.
            QVERIFY(UiHarness::waitFor(
                [vm] { return names(vm).contains("Goldspan Dragon") && names(vm).size() < 20; },
                10000));
            for (const QString& name : names(vm))
                QVERIFY2(name.contains("gold", Qt::CaseInsensitive), qPrintable(name));
            QVERIFY(run.ui->find("searchClearButton")->isVisible());

            // Escape clears the search: the whole catalogue again.
            run.ui->pressKey(Qt::Key_Escape);
            // A full page of 20 is back, which the narrowed search could not fill.
            QVERIFY(UiHarness::waitFor([vm] { return vm->results()->count() == 20; }, 10000));
            QCOMPARE(run.text("searchField"), QString());

            // Red and rare through the filter sheet, applied live.
            QVERIFY(run.ui->click("searchFilterButton"));
            QVERIFY(run.shows("colorChip_R"));
            UiHarness::settle(400); // the sheet slides in
            QVERIFY(run.ui->click("colorChip_R"));
            QVERIFY(run.ui->click("rarityChip_rare"));
            UiHarness::settle(300);
            QVERIFY(!run.ui->saveScreenshot("search-filter-sheet-light").isEmpty());
            QVERIFY(run.ui->click("filterApplyButton"));
            // Closing slides the sheet out, then it goes.
            QVERIFY(
                UiHarness::waitFor([&] { return !run.ui->findObject("cardFilterSheet"); }, 3000));
            QVERIFY(settled(vm));
            QVERIFY(vm->hasActiveFilters());
            for (const CardModel& card : vm->cardResults().records()) {
                QVERIFY2(card.colors().contains("R"), qPrintable(card.name()));
                // Rarity belongs to a printing, not to the card, so one rare printing among
                // several is enough for the card to match.
                const bool rare =
                    std::any_of(card.printings().begin(), card.printings().end(),
                                [](const PrintingModel& p) { return p.rarity() == "rare"; });
                QVERIFY2(rare, qPrintable(card.name()));
            }

            // The grid, remembered for the next run.
            QVERIFY(run.ui->click("searchViewSwitch"));
            QVERIFY(run.shows("searchGrid"));
            UiHarness::settle(500);
            QVERIFY(!run.ui->saveScreenshot("search-grid-light").isEmpty());

            // Dark.
            run.container.read(themeProvider)->chooseThemeMode(ThemeMode::Dark);
            QVERIFY(UiHarness::waitFor([&] { return run.theme->isDark(); }));
            UiHarness::settle(600);
            QVERIFY(!run.ui->saveScreenshot("search-grid-dark").isEmpty());
            QVERIFY(run.ui->click("searchFilterButton"));
            QVERIFY(run.shows("filterResetButton"));
            UiHarness::settle(400);
            QVERIFY(!run.ui->saveScreenshot("search-filter-sheet-dark").isEmpty());
            // Resetting also closes the sheet: nothing else is clicked before it is expected to be
            // gone.
            QVERIFY(run.ui->click("filterResetButton"));
            QVERIFY(UiHarness::waitFor([vm] { return !vm->hasActiveFilters(); }));
            QVERIFY(
                UiHarness::waitFor([&] { return !run.ui->findObject("cardFilterSheet"); }, 3000));
            QVERIFY(run.ui->click("searchViewSwitch"));
            QVERIFY(run.shows("searchList"));
            QVERIFY(settled(vm));
            UiHarness::settle(500);
            QVERIFY(!run.ui->saveScreenshot("search-list-dark").isEmpty());
            // Back to the grid after the list screenshot, because the last choice made here is the
            // one the second run must start with.
            QVERIFY(run.ui->click("searchViewSwitch"));
            QVERIFY(run.shows("searchGrid"));
            run.container.read(themeProvider)->chooseThemeMode(ThemeMode::Light);
            UiHarness::settle(200);
        }
        {
            // No login in this run: the home screen has to come up from the session kept under the
            // same keyring service.
            AppRun run(m_server.apiUrl(), m_service, prefsFile());
            QVERIFY(run.load());
            QVERIFY(run.shows("homeScreen"));
            QVERIFY(openSearch(run));
            QVERIFY(run.ui->find("searchGrid")->isVisible());
            QVERIFY(!run.ui->find("searchList")->isVisible());
            // The card owned in the first run shows as owned in the grid.
            QQuickItem* firstCell = nullptr;
            // The assignment inside the condition is intended: it polls until the grid has built
            // its first cell and keeps the pointer for the next check.
            QVERIFY(UiHarness::waitFor(
                [&] { return (firstCell = itemAt(run.ui->find("searchGrid"), 0)) != nullptr; }));
            QVERIFY(UiHarness::waitFor([&] {
                // In the grid, `owned` is on the cell's first child, whereas a list row carries it
                // itself. value(0) gives null for a cell without children, so the poll goes on.
                QQuickItem* item = firstCell->childItems().value(0);
                return item && item->property("owned").toBool();
            }));

            // Enter on the focused cell opens the card.
            QVERIFY(run.ui->click(run.ui->find("searchFieldInput")));
            // Down takes the focus from the search field into the grid, so that Return acts on a
            // cell and not on the field.
            run.ui->pressKey(Qt::Key_Down);
            run.ui->pressKey(Qt::Key_Return);
            QVERIFY(run.shows("cardDetailScreen"));
        }
    }
};

QTEST_MAIN(TestSearchEndToEnd)
#include "tst_search_e2e.moc"

// labels: e2e;keyring
// The card detail through the window against a real lumora-server: open a card from the
// search, own its second printing from the keyboard, put two copies in a sub-collection made on
// the way, close with "Terminé" and see the counts the server agrees with; then the picture full
// screen with the card's French text. Screenshots in light and dark.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "features/collection/data/card_translation_service.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

class TestCardDetailEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    // Holds the preferences file and is removed with the test object, so the run leaves the user's
    // own settings alone.
    QTemporaryDir m_dir;
    // Stays empty until the server has started, which is how cleanupTestCase() knows whether there
    // is a keyring entry to clear.
    QString m_service;

    // Each printing tile has children with the same object names, so a search from the window
    // could find another tile's; this one stays inside the given item. A null item gives null.
    static QQuickItem* within(QQuickItem* item, const char* name) {
        return item ? item->findChild<QQuickItem*>(name) : nullptr;
    }
    // Opens the first search result for `name`.
    bool openFromSearch(AppRun& run, const QString& name) {
        // The || stops at the first failure, so the search screen is waited for only if the
        // navigation click worked.
        if (!run.ui->click("navSearch") || !run.shows("searchScreen"))
            return false;
        auto* vm = run.ui->findAs<SearchViewModel>("searchViewModel");
        run.ui->click(run.ui->find("searchFieldInput"));
        run.ui->typeText(name);
        // Both conditions matter: results from before could still be there while the search is
        // loading. Exactly one record is required, so the text typed has to match a single card.
        if (!UiHarness::waitFor(
                [&] {
                    return !vm->results()->loading() && vm->cardResults().records().size() == 1;
                },
                10000))
            return false;
        // Down moves from the field to the first result and Return opens it, so the keyboard path
        // is tested here too.
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Return);
        return run.shows("cardDetailScreen");
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        // On failure the server's own output becomes the test's message.
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-detail");
    }

    void cleanupTestCase() {
        // Needed because the account's token is written to the keyring, which outlives the
        // process.
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void ownSortAndReadTheFrenchText() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.container.overrideWith(cardTranslationServiceProvider,
                                   std::make_shared<CardTranslationService>(
                                       QUrl(m_server.baseUrl().toString() + "/carddb"),
                                       QStringLiteral("tests@example.org")));
        run.ui->resize(QSize(900, 860));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        await(run.container.read(authStateProvider)
                  ->registerAccount(
                      {.name = "Ana", .email = "ana@example.org", .password = "password1"}));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.useDarkTheme(false));

        QVERIFY(openFromSearch(run, "Goldspan"));
        QQuickItem* page = run.ui->find("cardDetailScreen");
        const auto card = page->property("card").value<CardModel>();
        QCOMPARE(card.name(), QString("Goldspan Dragon"));
        QVERIFY(card.printings().size() >= 2);
        QCOMPARE(run.ui->find("cardDetailPrintingsHeading")->property("text").toString(),
                 QString("Impressions (%1)").arg(card.printings().size()));

        // Down twice and Space own the second printing; its copy is read back at once.
        QQuickItem* second = run.ui->find("printingTile1");
        QVERIFY(!second->property("owned").toBool());
        QVERIFY(!within(second, "printingAllocations")->isVisible());
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Space);
        QVERIFY(second->property("owned").toBool());
        QVERIFY(UiHarness::waitFor([&] { return second->property("total").toInt() == 1; }));
        QCOMPARE(within(second, "printingTotal")->property("text").toString(), QString("× 1"));
        QCOMPARE(within(second, "printingAllocations")->property("iconName").toString(),
                 QString("folder"));

        // The sheet: a new sub-collection, then two copies in it.
        QVERIFY(run.ui->click(within(second, "printingAllocations")));
        QVERIFY(run.shows("allocationCreate"));
        UiHarness::settle(400);
        QCOMPARE(run.ui->find("allocationsTotal")->property("text").toString(),
                 QString("1 au total"));
        QVERIFY(run.ui->click("allocationCreate"));
        QVERIFY(run.shows("textInputDialogField"));
        UiHarness::settle(300);
        run.ui->typeText("Classeur rouge");
        run.ui->pressKey(Qt::Key_Return);
        // The count dialog opens by itself for the new sub-collection.
        QVERIFY(UiHarness::waitFor(
            [&] {
                QObject* dialog = run.ui->findObject("quantityDialog");
                return dialog && dialog->property("opened").toBool();
            },
            10000));
        UiHarness::settle(300);
        run.ui->typeText("2");
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] {
                return run.ui->find("allocationsTotal")->property("text").toString() ==
                       "3 au total";
            },
            10000));
        QVERIFY(run.screenshot("card-detail-allocations-light"));
        // The save's message shows over the sheet.
        QCOMPARE(MessageQueue::instance()->text(), QString("Classeur rouge : 2 exemplaires"));
        QVERIFY(run.shows("messageBarSurface"));
        QVERIFY(run.ui->click("allocationsDone"));
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("allocationsSheet"); }, 3000));
        QCOMPARE(second->property("total").toInt(), 3);
        // The keys are the page's again once the sheet has gone.
        run.ui->pressKey(Qt::Key_Up);
        QCOMPARE(page->property("currentIndex").toInt(), 0);
        QCOMPARE(within(second, "printingAllocations")->property("iconName").toString(),
                 QString("folder-fill"));
        QVERIFY(run.screenshot("card-detail-light"));

        // The server holds the same distribution.
        const ApiResponse onServer = await(
            run.container.read(apiClientProvider)->get(QStringLiteral("/cards/%1").arg(card.id())));
        const CardModel stored = onServer.record<CardModel>();
        const PrintingModel& printing = stored.printings().at(1);
        QVERIFY(printing.owned());
        qint64 inRed = 0, unassigned = 0;
        for (const AllocationModel& a : printing.allocations()) {
            if (a.subCollectionName() == QString("Classeur rouge"))
                inRed = a.quantity();
            if (!a.subCollectionId())
                unassigned = a.quantity();
        }
        QCOMPARE(inRed, 2);
        QCOMPARE(unassigned, 1);

        // The heart puts the card on the wishlist once the server took it.
        QQuickItem* heart = run.ui->find("cardDetailWishlist");
        QCOMPARE(heart->property("toolTip").toString(), QString("Ajouter à la wishlist"));
        QVERIFY(run.ui->click(heart));
        QVERIFY(UiHarness::waitFor(
            [&] { return heart->property("iconName").toString() == "favorite-fill"; }, 10000));
        QCOMPARE(heart->property("toolTip").toString(), QString("Retirer de la wishlist"));

        // Full screen with the French text; Escape comes back to the detail.
        QVERIFY(run.ui->click("cardDetailImage"));
        QVERIFY(run.shows("cardFullscreenScreen"));
        QVERIFY(run.ui->click("cardFullscreenTranslate"));
        QVERIFY(UiHarness::waitFor(
            [&] {
                return run.ui->find("translationText")
                    ->property("text")
                    .toString()
                    .contains(u"Trésor");
            },
            10000));
        QVERIFY(run.screenshot("card-fullscreen-translation-light"));
        run.ui->pressKey(Qt::Key_Plus);
        QVERIFY(run.ui->find("cardFullscreenScreen")->property("zoom").toReal() > 1);
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("cardFullscreenScreen"); }));
        QVERIFY(run.shows("cardDetailScreen"));

        // Dark.
        QVERIFY(run.useDarkTheme(true));
        QVERIFY(run.screenshot("card-detail-dark"));
        QVERIFY(run.ui->click(within(run.ui->find("printingTile1"), "printingAllocations")));
        QVERIFY(run.shows("allocationCreate"));
        // The three copies are one lot; the lot editor gives them a finish, a condition and a
        // price, which the server keeps.
        QVERIFY(run.shows("lotRow0"));
        UiHarness::settle(400); // the sheet slides in
        QVERIFY(run.ui->click("lotRow0"));
        QVERIFY(run.shows("lotSave"));
        UiHarness::settle(300);
        QObject* editor = run.ui->findObject("lotEditorDialog");
        QVERIFY(editor);
        editor->setProperty("finish", "foil");
        QVERIFY(run.ui->click("lotCondition2")); // the first after "Non précisé": Mint, then NM
        run.ui->find("lotPrice")->setProperty("text", "1,50 €");
        QVERIFY(run.screenshot("card-detail-lot-editor-dark"));
        QVERIFY(run.ui->click("lotSave"));
        QVERIFY(UiHarness::waitFor(
            [&] {
                QQuickItem* row = run.ui->find("lotRow0");
                return row && row->property("title").toString() == u"3 × Foil · NM · 1.50 €";
            },
            10000));
        const qint64 printingId =
            run.ui->find("printingTile1")->property("printing").value<PrintingModel>().id();
        const auto lots =
            await(run.container.read(apiClientProvider)
                      ->get(QStringLiteral("/collection/printings/%1/copies").arg(printingId)))
                .bareObject()
                .at("data");
        QCOMPARE(lots.size(), std::size_t(1));
        QVERIFY(lots[0].at("finish") == "foil");
        QVERIFY(lots[0].at("condition") == "near_mint");
        QCOMPARE(lots[0].at("purchasePrice").get<double>(), 1.5);
        QVERIFY(lots[0].at("purchaseCurrency") == "EUR");
        QVERIFY(run.screenshot("card-detail-allocations-dark"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("allocationsSheet"); }, 3000));
        QVERIFY(run.ui->click("cardDetailImage"));
        QVERIFY(run.shows("cardFullscreenScreen"));
        QVERIFY(run.ui->click("cardFullscreenTranslate"));
        // The text is kept for the run: shown without waiting on the server.
        QVERIFY(run.ui->find("translationText")->property("text").toString().contains(u"Trésor"));
        QVERIFY(run.screenshot("card-fullscreen-translation-dark"));
        QVERIFY(run.useDarkTheme(false));
    }
};

QTEST_MAIN(TestCardDetailEndToEnd)
#include "tst_card_detail_e2e.moc"

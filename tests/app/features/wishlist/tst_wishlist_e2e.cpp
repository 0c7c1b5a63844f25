// labels: e2e;keyring
// The wishlist tab through the window against a real lumora-server: a new account's empty list,
// then with the demo account add a card from the add sheet (its heart fills), set a price alert
// from the edit dialog with the keyboard, export, and acquire the new card to see it leave the
// list and enter the collection. Screenshots of the list, the add sheet and the edit dialog,
// light and dark, and of the empty list.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "features/wishlist/presentation/screens/wishlist_view_model.h"
#include "features/wishlist/presentation/widgets/add_card_sheet_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/model_rows.h"
#include "support/ui_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

class TestWishlistEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;
    QString m_newcomerService;

    // Long enough to wrap in the dialog's note field.
    static inline const QString kNote =
        QStringLiteral("Pour le deck rouge, à prendre avant le tournoi du mois prochain");

    static QQuickItem* within(QQuickItem* item, const char* name) {
        return item ? item->findChild<QQuickItem*>(name) : nullptr;
    }
    qint64 ownedOnServer(AppRun& run) {
        return await(run.container.read(apiClientProvider)->get("/cards/stats"))
            .bareObject()
            .at("owned")
            .get<qint64>();
    }
    static int rowOf(WishlistViewModel* page, qint64 cardId) {
        const QList<WishlistItemModel>& items = page->rows().records();
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).card().id() == cardId)
                return i;
        return -1;
    }
    static QObject* openPopup(AppRun& run, const QString& name) {
        QObject* popup = run.ui->findObject(name);
        return popup && popup->property("opened").toBool() ? popup : nullptr;
    }
    // Opens the add sheet with Ctrl+N and searches `text`; true once results are listed.
    bool searchInSheet(AppRun& run, const QString& text) {
        run.ui->pressKey(Qt::Key_N, Qt::ControlModifier);
        if (!UiHarness::waitFor([&] { return openPopup(run, "addCardSheet") != nullptr; }))
            return false;
        UiHarness::settle(300);
        run.ui->typeText(text);
        auto* sheet = run.ui->findAs<AddCardSheetModel>("addCardSheetModel");
        return sheet &&
               UiHarness::waitFor(
                   [&] { return !sheet->loading() && sheet->results()->rowCount() > 0; }, 10000);
    }
    bool closeSheet(AppRun& run) {
        run.ui->pressKey(Qt::Key_Escape);
        return UiHarness::waitFor([&] { return !run.ui->findObject("addCardSheet"); }, 3000);
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-wishlist");
        m_newcomerService = freshKeyringService("lumora-test-wishlist-new");
    }

    void cleanupTestCase() {
        for (const QString& service : {m_service, m_newcomerService})
            if (!service.isEmpty())
                await(SecureStorageService(service).clearAll());
    }

    // A new account: no count of money, no export, no banner, and an invitation to add.
    void emptyWishlistInvitesToAdd() {
        AppRun run(m_server.apiUrl(), m_newcomerService, m_dir.filePath("newcomer.ini"));
        run.ui->resize(QSize(900, 860));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        await(run.container.read(authStateProvider)
                  ->registerAccount(
                      {.name = "Noé", .email = "noe@example.org", .password = "password1"}));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.useDarkTheme(false));
        QVERIFY(run.ui->click("navWishlist"));
        auto* page = run.ui->findAs<WishlistViewModel>("wishlistViewModel");
        QVERIFY(page);
        QVERIFY(run.shows("wishlistEmpty"));
        QCOMPARE(run.ui->find("wishlistSummary")->property("text").toString(), QString("0 cartes"));
        QVERIFY(!run.ui->find("wishlistExport")->isVisible());
        QVERIFY(UiHarness::waitFor(
            [&] { return run.container.read(wishlistStatsProvider).hasValue(); }, 10000));
        QVERIFY(!run.ui->find("wishlistStats")->isVisible());
        QVERIFY(run.screenshot("wishlist-empty-light"));

        QVERIFY(run.ui->click("wishlistEmptyAdd"));
        QVERIFY(UiHarness::waitFor([&] { return openPopup(run, "addCardSheet") != nullptr; }));
        QCOMPARE(run.ui->find("addCardEmpty")->property("text").toString(),
                 QString("Tapez au moins 2 caractères"));
        QVERIFY(closeSheet(run));
    }

    void addAlertAndAcquire() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(900, 860));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.useDarkTheme(false));

        QVERIFY(run.ui->click("navWishlist"));
        QVERIFY(run.shows("wishlistScreen"));
        auto* page = run.ui->findAs<WishlistViewModel>("wishlistViewModel");
        QVERIFY(page);
        QVERIFY(UiHarness::waitFor([&] { return page->body() == WishlistViewModel::Body::List; },
                                   10000));
        const qsizetype wishesBefore = page->rowsModel()->rowCount();
        QVERIFY(page->summaryText().startsWith(QString::number(wishesBefore) + " · "));
        const qint64 ownedBefore = ownedOnServer(run);

        // The add sheet: the first result neither owned nor wished goes on the list.
        QVERIFY(searchInSheet(run, "dragon"));
        auto* sheet = run.ui->findAs<AddCardSheetModel>("addCardSheetModel");
        const QSet<qint64> wished = run.container.read(wishlistCardIdsProvider);
        int pick = -1;
        CardModel picked;
        for (int i = 0; i < sheet->results()->rowCount() && pick < 0; ++i) {
            const CardModel card = sheet->cardResults().records().at(i);
            // A priced card, so that its ceiling can fire the alert.
            if (!wished.contains(card.id()) &&
                !roleValue(sheet->results(), i, "priceText").toString().isEmpty() &&
                !run.container.read(ownedCardsProvider)->isCardOwned(card)) {
                pick = i;
                picked = card;
            }
        }
        QVERIFY2(pick >= 0, "no card to add among the results");
        QQuickItem* result = run.ui->find(QString("searchResult%1").arg(pick));
        QVERIFY(result);
        QVERIFY(!within(result, "searchResultWished")->isVisible());
        QVERIFY(run.ui->click(within(result, "searchResultHeart")));
        QVERIFY(UiHarness::waitFor(
            [&] { return within(result, "searchResultWished")->isVisible(); }, 10000));
        QCOMPARE(MessageQueue::instance()->text(), picked.name() + " ajoutée à la wishlist");
        // The sheet is still open for another card.
        QVERIFY(openPopup(run, "addCardSheet"));
        // The add fetched the acquisition figures again.
        QVERIFY2(UiHarness::waitFor([&] { return page->statsShown(); }, 10000),
                 qPrintable(run.container.read(wishlistStatsProvider).errorText()));
        QVERIFY(run.screenshot("wishlist-add-sheet-light"));
        QVERIFY(closeSheet(run));
        QCOMPARE(page->rowsModel()->rowCount(), wishesBefore + 1);

        // Keyboard: Down to the new (last) tile, Enter edits it, a ceiling above its price
        // fires the alert once the server answered.
        const int row = rowOf(page, picked.id());
        QCOMPARE(row, int(wishesBefore));
        for (int i = 0; i <= row; ++i)
            run.ui->pressKey(Qt::Key_Down);
        QQuickItem* tile = run.ui->find(QString("wishlistTile%1").arg(row));
        QVERIFY(tile);
        QVERIFY(UiHarness::waitFor([&] { return tile->property("current").toBool(); }));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor([&] { return openPopup(run, "editItemDialog") != nullptr; }));
        UiHarness::settle(300);
        run.ui->typeText("1000");
        run.ui->pressKey(Qt::Key_Tab);
        run.ui->typeText(kNote);
        QVERIFY(run.screenshot("wishlist-edit-dialog-light"));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] {
                return roleValue(page->rowsModel(), row, "ceilingText") ==
                           QString("Alerte : ≤ 1000.00 €") &&
                       roleValue(page->rowsModel(), row, "note") == kNote;
            },
            10000));
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("editItemDialog"); }));
        // The backend's alert fires when the cheapest price is under the ceiling.
        QVERIFY(roleValue(page->rowsModel(), row, "alert").toBool());
        QVERIFY(run.screenshot("wishlist-light"));

        // Delete asks first; "Annuler" keeps the item.
        run.ui->pressKey(Qt::Key_Delete);
        QVERIFY(UiHarness::waitFor([&] { return openPopup(run, "wishlistDeleteDialog"); }));
        QCOMPARE(run.ui->find("confirmDialogText")->property("text").toString(), picked.name());
        QVERIFY(run.ui->click("confirmDialogNo"));
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("wishlistDeleteDialog"); }));
        QCOMPARE(page->rowsModel()->rowCount(), wishesBefore + 1);

        // The export lists every card once, and "Copier" puts it on the clipboard.
        QVERIFY(run.ui->click("wishlistExport"));
        QVERIFY(UiHarness::waitFor([&] { return openPopup(run, "wishlistExportDialog"); }));
        const QString exported = run.ui->find("wishlistExportText")->property("text").toString();
        QCOMPARE(exported, page->exportText());
        QVERIFY(exported.endsWith("\n1 " + picked.name()));
        QCOMPARE(exported.count('\n'), int(wishesBefore));
        QVERIFY(run.ui->click("wishlistExportCopy"));
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("wishlistExportDialog"); }));
        QCOMPARE(QGuiApplication::clipboard()->text(), exported);
        QCOMPARE(MessageQueue::instance()->text(), QString("Copié dans le presse-papier"));
        // The keys are the list's again.
        QVERIFY(tile->property("current").toBool());

        // Dark.
        QVERIFY(run.useDarkTheme(true));
        QVERIFY(run.screenshot("wishlist-dark"));
        QVERIFY(searchInSheet(run, "dragon"));
        // Down into the results, Up from the first back to the field.
        run.ui->pressKey(Qt::Key_Down);
        QVERIFY(run.ui->find("searchResult0")->property("current").toBool());
        run.ui->pressKey(Qt::Key_Up);
        QVERIFY(!run.ui->find("searchResult0")->property("current").toBool());
        QVERIFY(run.ui->find("addCardSearchInput")->hasActiveFocus());
        QVERIFY(run.screenshot("wishlist-add-sheet-dark"));
        QVERIFY(closeSheet(run));
        QVERIFY(run.ui->click(
            within(run.ui->find(QString("wishlistTile%1").arg(row)), "wishlistTileArea")));
        QVERIFY(UiHarness::waitFor([&] { return openPopup(run, "editItemDialog") != nullptr; }));
        QVERIFY(run.screenshot("wishlist-edit-dialog-dark"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("editItemDialog"); }));
        QVERIFY(run.useDarkTheme(false));

        // Acquire: confirmed with "Je l'ai !", the card leaves the list and enters the
        // collection.
        MessageQueue::instance()->clear();
        tile = run.ui->find(QString("wishlistTile%1").arg(row));
        QVERIFY(run.ui->click(within(tile, "wishlistTileAcquire")));
        QVERIFY(UiHarness::waitFor([&] { return openPopup(run, "wishlistAcquireDialog"); }));
        QCOMPARE(run.ui->find("confirmDialogYes")->property("text").toString(),
                 QString("Je l'ai !"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        QVERIFY(UiHarness::waitFor([&] { return rowOf(page, picked.id()) < 0; }, 10000));
        QCOMPARE(MessageQueue::instance()->text(), picked.name() + " ajoutée à la collection");
        QCOMPARE(ownedOnServer(run), ownedBefore + 1);
        QVERIFY(run.container.read(ownedCardsProvider)->isCardOwned(picked));
        QCOMPARE(page->rowsModel()->rowCount(), wishesBefore);

        // The home page's statistics count it as well.
        QVERIFY(run.ui->click("navHome"));
        QVERIFY(run.shows("homeScreen"));
        const QString ownedNow = QString::number(ownedBefore + 1) + " / ";
        QVERIFY(UiHarness::waitFor(
            [&] {
                return run.ui->find("homeOwnedCount")
                    ->property("text")
                    .toString()
                    .startsWith(ownedNow);
            },
            10000));
        QVERIFY(run.ui->click("navWishlist"));
        QVERIFY(run.shows("wishlistScreen"));

        // The thumbnail opens the card.
        const QString firstName = page->rows().records().first().card().name();
        QVERIFY(run.ui->click(within(run.ui->find("wishlistTile0"), "wishlistTileThumbnail")));
        QVERIFY(run.shows("cardDetailScreen"));
        QCOMPARE(run.ui->find("cardDetailScreen")->property("card").value<CardModel>().name(),
                 firstName);
    }
};

QTEST_MAIN(TestWishlistEndToEnd)
#include "tst_wishlist_e2e.moc"

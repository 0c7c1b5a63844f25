// labels: e2e;keyring
// The app by keyboard alone, against a real lumora-server: Tab reaches the results, the arrows
// move through them, Space owns the focused card, Shift+F10 and the menu key open its menu
// (wishlist included), Enter opens it; on the card's page Tab reaches the heart and the picture,
// Enter shows the picture full screen; Enter confirms and Escape cancels a dialog.
#include "features/collection/data/owned_cards_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestKeyboardEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    // Whether the item named `name`, or something inside it (a list's current row), has the
    // keyboard.
    static bool hasKeys(AppRun& run, const QString& name) {
        QQuickItem* item = run.ui->find(name);
        return item && item->hasActiveFocus();
    }
    // Tab until the item named `name` has the keyboard (at most 20 presses).
    static bool menuOpen(AppRun& run) {
        return UiHarness::waitFor([&] {
            QObject* menu = run.ui->findObject("cardMenu");
            return menu && menu->property("opened").toBool();
        });
    }
    static bool tabTo(AppRun& run, const QString& name) {
        for (int i = 0; i < 20 && !hasKeys(run, name); ++i) {
            run.ui->pressKey(Qt::Key_Tab);
            UiHarness::settle(20);
        }
        return hasKeys(run, name);
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-keys");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void resultsCardsAndDialogsByKeyboard() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("p.ini"));
        run.ui->resize(QSize(1024, 768));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.shows("searchList", 10000));
        QVERIFY(run.shows("cardTileArea", 10000));

        // Tab from the page reaches the results; the first card is current.
        run.ui->pressKey(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(tabTo(run, "searchList"));
        QQuickItem* list = run.ui->find("searchList");
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        run.ui->pressKey(Qt::Key_Down);
        QCOMPARE(list->property("currentIndex").toInt(), 1);

        // Space owns the focused card (the second one of the results).
        QVariant record;
        QVERIFY(QMetaObject::invokeMethod(list->property("results").value<QObject*>(), "recordAt",
                                          Q_RETURN_ARG(QVariant, record), Q_ARG(int, 1)));
        const CardModel card = record.value<CardModel>();
        OwnedCardsNotifier* owned = run.container.read(ownedCardsProvider);
        const bool ownedBefore = owned->isCardOwned(card);
        run.ui->pressKey(Qt::Key_Space);
        QVERIFY(UiHarness::waitFor([&] { return owned->isCardOwned(card) != ownedBefore; }));

        // Shift+F10: the card's menu; its third entry puts the card on the wishlist.
        run.ui->pressKey(Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(menuOpen(run));
        QVERIFY(run.screenshot("keyboard-card-menu", 100));
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] { return run.container.read(wishlistCardIdsProvider).contains(card.id()); }));
        // The menu key opens it too; Escape closes it and the list keeps the keys.
        run.ui->pressKey(Qt::Key_Menu);
        QVERIFY(menuOpen(run));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return hasKeys(run, "searchList"); }));

        // Enter opens the card; Tab reaches its heart and its picture, Enter shows the picture.
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("cardDetailScreen"));
        QVERIFY(tabTo(run, "cardDetailWishlist"));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] { return !run.container.read(wishlistCardIdsProvider).contains(card.id()); }));
        QVERIFY(tabTo(run, "cardDetailImage"));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("cardFullscreenClose"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(run.shows("cardDetailScreen"));

        // Escape cancels a dialog, Enter confirms one.
        run.ui->pressKey(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(run.ui->click("navHome"));
        QVERIFY(run.ui->click("homeSettings"));
        QVERIFY(run.ui->click("signOutRow"));
        QVERIFY(run.shows("confirmDialogYes"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->find("confirmDialogYes"); }));
        QVERIFY(run.shows("settingsScreen"));
        QVERIFY(run.ui->click("signOutRow"));
        QVERIFY(run.shows("confirmDialogYes"));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("loginScreen"));
    }
};

QTEST_MAIN(TestKeyboardEndToEnd)
#include "tst_keyboard_e2e.moc"

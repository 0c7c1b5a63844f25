// labels: e2e;keyring;screenshots
// Every sheet, dialog and form of the app in an 800 × 600 window (and the filter sheet at
// 1280 × 720 too), opened as a user opens them against a real lumora-server: their action
// buttons lie inside the window, and what does not fit scrolls.
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestSheetsFitEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;
    std::unique_ptr<AppRun> m_run;

    AppRun& run() { return *m_run; }

    // The item is shown and lies wholly inside the window, so a user can reach it.
    bool reachable(const QString& name) {
        if (!run().shows(name, 5000))
            return false;
        UiHarness::settle(350); // the sheet's or dialog's opening animation
        QQuickItem* item = run().ui->find(name);
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF window(QPointF(0, 0), run().ui->view()->size());
        if (!window.contains(box)) {
            qWarning() << name << "lies at" << box << "outside the window" << window;
            return false;
        }
        return true;
    }

    // Both buttons reachable, a screenshot, then the first closes what was opened (Escape when
    // it cannot be reached, so the next check starts from a page).
    void check(const QString& shot, const QString& close, const QString& other) {
        const bool closeReachable = reachable(close);
        const bool otherReachable = other.isEmpty() || reachable(other);
        run().screenshot(shot, 100);
        if (!closeReachable || !run().ui->click(close))
            run().ui->pressKey(Qt::Key_Escape);
        UiHarness::settle(300);
        QVERIFY2(closeReachable, qPrintable(close));
        QVERIFY2(otherReachable, qPrintable(other));
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-fit");
        m_run = std::make_unique<AppRun>(m_server.apiUrl(), m_service, m_dir.filePath("p.ini"));
        run().ui->resize(QSize(800, 600));
        QVERIFY2(run().load(), qPrintable(run().ui->errors()));
        QVERIFY(run().login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run().shows("homeScreen"));
    }

    void cleanupTestCase() {
        m_run.reset();
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void filterSheets() {
        QVERIFY(run().ui->click("navSearch"));
        QVERIFY(run().ui->click("searchFilterButton"));
        check("fit-800-search-filters", "filterApplyButton", "filterResetButton");
        QVERIFY(run().ui->click("navCollection"));
        QVERIFY(run().ui->click("collectionFilterButton"));
        check("fit-800-collection-filters", "filterApplyButton", "filterResetButton");

        run().ui->resize(QSize(1280, 720));
        QVERIFY(run().ui->click("collectionFilterButton"));
        check("fit-1280-collection-filters", "filterApplyButton", "filterResetButton");
        run().ui->resize(QSize(800, 600));
    }

    void dialogsOfTheCollection() {
        QVERIFY(run().ui->click("navCollection"));
        QVERIFY(run().ui->click("collectionSubCollections"));
        QVERIFY(run().ui->click("subCollectionsCreate"));
        check("fit-800-new-sub-collection", "textInputDialogCancel", "textInputDialogConfirm");
        run().ui->pressKey(Qt::Key_Left, Qt::AltModifier);

        // The allocations of an owned printing, from the card's page.
        QVERIFY(run().ui->click("cardTileArea"));
        QVERIFY(run().ui->click("printingAllocations"));
        check("fit-800-allocations", "allocationsDone", QString());
        run().ui->pressKey(Qt::Key_Left, Qt::AltModifier);

        QVERIFY(run().ui->click("collectionImportExport"));
        QVERIFY(run().ui->click("exportButton"));
        check("fit-800-export", "exportClose", "exportCopy");
        run().ui->pressKey(Qt::Key_Left, Qt::AltModifier);
    }

    void dialogsOfTheWishlist() {
        QVERIFY(run().ui->click("navWishlist"));
        QVERIFY(run().ui->click("wishlistExport"));
        check("fit-800-wishlist-export", "wishlistExportClose", "wishlistExportCopy");
        QVERIFY(run().ui->click("wishlistTileArea"));
        check("fit-800-wishlist-edit", "editItemCancel", "editItemSave");
    }

    void formsAndConfirmations() {
        QVERIFY(run().ui->click("navHome"));
        QVERIFY(run().ui->click("homeNewGoal"));
        QVERIFY2(reachable("goalFormSave"), "goalFormSave");
        QVERIFY(run().screenshot("fit-800-goal-form", 100));
        run().ui->pressKey(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(run().shows("homeScreen"));

        QVERIFY(run().ui->click("homeSettings"));
        QVERIFY(run().ui->click("signOutRow"));
        check("fit-800-sign-out", "confirmDialogNo", "confirmDialogYes");
    }
};

QTEST_MAIN(TestSheetsFitEndToEnd)
#include "tst_sheets_fit_e2e.moc"

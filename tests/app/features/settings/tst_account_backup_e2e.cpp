// labels: e2e;keyring
// "Sauvegarder mon compte…" and "Restaurer…" in the settings, in a window against a real
// lumora-server with the demo account: the backup written to a file is the server's document;
// restored into the same account, the app asks before replacing it, and after the answer the
// account holds what the file holds; a file that is no backup is refused with a message and
// changes nothing.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/backend_contract.h"
#include "core/messages/message_queue.h"
#include "features/settings/presentation/screens/account_backup_view_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestAccountBackupEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    nlohmann::ordered_json server(AppRun& run, const QString& path) {
        return await(run.container.read(apiClientProvider)->get(path)).bareObject();
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-backup");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void backUpAndRestoreTheAccount() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(800, 600));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        if (!run.shows("homeScreen", 3000))
            QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("homeSettings"));
        QVERIFY(run.shows("backupAccount"));
        QVERIFY(run.shows("restoreAccount"));
        QVERIFY(run.screenshot("settings-account-backup-800x600"));
        auto* backup = run.ui->findAs<AccountBackupViewModel>("accountBackupViewModel");
        QVERIFY(backup);

        // Saved: the file is the server's document.
        const QString path = m_dir.filePath("sauvegarde.json");
        MessageQueue::instance()->clear();
        backup->saveBackup(QUrl::fromLocalFile(path));
        QVERIFY(UiHarness::waitFor([&] { return !backup->busy() && QFile::exists(path); }, 10000));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto saved = nlohmann::ordered_json::parse(file.readAll().toStdString());
        QVERIFY(saved["format"] == "lumora-account");
        QVERIFY(!saved["printings"].empty());
        auto before = server(run, endpoints::accountBackup);
        before.erase("createdAt");
        auto savedBody = saved;
        savedBody.erase("createdAt");
        QVERIFY2(savedBody == before, "the file is not the server's backup");

        // Restored into the same account: asked first, then replaced by the file's content.
        QSignalSpy asked(backup, &AccountBackupViewModel::replaceAsked);
        QSignalSpy restored(backup, &AccountBackupViewModel::restored);
        backup->restoreBackup(QUrl::fromLocalFile(path));
        QVERIFY(asked.wait(10000));
        QVERIFY(run.shows("confirmDialogText"));
        QVERIFY(
            run.ui->find("confirmDialogText")->property("text").toString().contains("remplacera"));
        QVERIFY(run.screenshot("settings-restore-replace-800x600"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        QVERIFY(restored.wait(10000));
        auto after = server(run, endpoints::accountBackup);
        after.erase("createdAt");
        // The sub-collections were made anew: the same names, other ids.
        QCOMPARE(after["printings"].size(), before["printings"].size());
        QVERIFY(after["wishlist"] == before["wishlist"]);
        QVERIFY(after["decks"] == before["decks"]);
        QCOMPARE(after["subCollections"].size(), before["subCollections"].size());

        // A file that is no backup changes nothing, and says so.
        const QString other = m_dir.filePath("autre.json");
        QFile wrong(other);
        QVERIFY(wrong.open(QIODevice::WriteOnly));
        wrong.write("{\"cards\": []}");
        wrong.close();
        MessageQueue::instance()->clear();
        backup->restoreBackup(QUrl::fromLocalFile(other));
        QVERIFY(UiHarness::waitFor(
            [&] {
                QQuickItem* text = run.ui->find("messageBarText");
                return text && text->property("text").toString().contains(
                                   "n'est pas une sauvegarde de compte");
            },
            5000));
        QCOMPARE(restored.size(), 1);
        QCOMPARE(server(run, endpoints::accountBackup)["printings"].size(),
                 before["printings"].size());
    }
};

QTEST_MAIN(TestAccountBackupEndToEnd)
#include "tst_account_backup_e2e.moc"

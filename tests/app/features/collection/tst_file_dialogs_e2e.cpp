// labels: e2e;keyring
// The import and export file dialogs in a window, against a real lumora-server: opened through
// the page's buttons and through Ctrl+O / Ctrl+E from another page, they show (the Qt Quick
// dialog Qt falls back to when the desktop has none of its own), the file chosen is imported,
// the file named is written with the export, and the app lives on; the decks tab's deck file
// import and deck export go through the same dialogs.
#include "features/collection/data/import_job.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// The button reading `text` under `from`.
QQuickItem* buttonReading(QQuickItem* from, const QString& text) {
    if (!from)
        return nullptr;
    if (from->inherits("QQuickAbstractButton") && from->isVisible() &&
        from->property("text").toString() == text)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = buttonReading(child, text))
            return found;
    return nullptr;
}

} // namespace

class TestFileDialogsEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    // A button of the file dialog open (it has no object name): one of the popup layer's.
    static QQuickItem* dialogButton(AppRun& run, const QString& text) {
        QQuickItem* found = nullptr;
        UiHarness::waitFor([&] {
            for (QQuickItem* layer : run.ui->view()->contentItem()->childItems())
                if (layer->inherits("QQuickOverlay"))
                    found = buttonReading(layer, text);
            return found != nullptr;
        });
        return found;
    }

    // Shows `folder` in the file dialog that is open.
    // A file the user will pick, alone in its folder.
    static bool writeFile(const QString& folder, const QString& name, const QByteArray& text) {
        QFile file(folder + "/" + name);
        return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
               file.write(text) == text.size();
    }

    bool browse(AppRun& run, const QString& dialog, const QString& folder) {
        QObject* fileDialog = run.ui->findObject(dialog);
        return fileDialog && run.shows("fileDialogListView") &&
               fileDialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-dialogs");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void chooseAFileToImportAndOneToExportTo() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(900, 700));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));

        const QString folder = m_dir.filePath("lists");
        QVERIFY(writeFile(folder, "liste.txt", "2 Goldspan Dragon\n"));

        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionImportExport"));
        QVERIFY(run.ui->click("collectionImportExport"));
        QVERIFY(run.shows("importExportScreen"));
        QVERIFY(run.ui->click("importPickFile"));
        QVERIFY(browse(run, "importFileDialog", folder));
        QVERIFY(run.shows("fileDialogDelegate0"));
        QVERIFY(run.screenshot("import-file-dialog"));
        QVERIFY(run.ui->click("fileDialogDelegate0"));
        QVERIFY(run.ui->click(dialogButton(run, "Ouvrir")));
        // The file's preview, then its import.
        QVERIFY(run.shows("importPreviewScreen"));
        QVERIFY(UiHarness::waitFor(
            [&] { return run.ui->find("previewConfirm")->property("enabled").toBool(); }, 10000));
        QVERIFY(run.ui->click("previewConfirm"));
        QVERIFY(run.importEnded(1));
        QVERIFY(run.shows("importExportScreen"));
        const auto& summary = run.container.read(importJobProvider)->state().summary;
        QVERIFY(summary);
        QCOMPARE(summary->imported, qint64(2));

        // The export, saved under a name typed in the save dialog.
        QVERIFY(run.ui->click("exportButton"));
        QVERIFY(run.shows("exportCsvText", 10000));
        const QString csv = run.ui->find("exportCsvText")->property("text").toString();
        QVERIFY(run.ui->click("exportSave"));
        QVERIFY(browse(run, "exportFileDialog", folder));
        // The name typed as a user does: the field replaced, then Enter.
        QVERIFY(run.ui->click("fileNameTextField"));
        run.ui->pressKey(Qt::Key_A, Qt::ControlModifier);
        run.ui->typeText("ma-collection.csv");
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.screenshot("export-file-dialog"));
        QVERIFY(run.ui->click(dialogButton(run, "Enregistrer")));

        QFile saved(folder + "/ma-collection.csv");
        QVERIFY(UiHarness::waitFor([&] { return saved.exists() && saved.size() > 0; }));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file holds the server's CSV (CRLF lines); the dialog shows it with plain line ends.
        QCOMPARE(QString::fromUtf8(saved.readAll()).remove('\r'), QString(csv).remove('\r'));
        QVERIFY(run.ui->view()->isVisible());
    }

    // Ctrl+O and Ctrl+E reach the same dialogs from any page of the tabs.
    void shortcutsOpenThemFromAnotherPage() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(900, 700));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        if (!run.shows("homeScreen", 3000))
            QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.shows("searchScreen"));

        run.ui->pressKey(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(run.shows("importExportScreen"));
        QVERIFY(run.shows("fileDialogListView"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] {
            QQuickItem* list = run.ui->find("fileDialogListView");
            return !list || !list->isVisible();
        }));
        // On the import page itself, Ctrl+O opens the dialog again rather than another page.
        run.ui->pressKey(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(run.shows("fileDialogListView"));
        run.ui->pressKey(Qt::Key_Escape);

        run.ui->pressKey(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(run.shows("searchScreen"));
        run.ui->pressKey(Qt::Key_E, Qt::ControlModifier);
        QVERIFY(run.shows("exportCsvText", 10000));
    }

    // The decks tab's dialogs: a deck file chosen in the open dialog becomes a deck, and its
    // export is written where the save dialog says.
    void importADeckFileAndSaveItsExport() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(900, 700));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        if (!run.shows("homeScreen", 3000))
            QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));

        const QString folder = m_dir.filePath("decks");
        QVERIFY(writeFile(folder, "Dragons.dck",
                          "[metadata]\nName=Dragons d'or\n[Main]\n4 Goldspan Dragon\n"));

        QVERIFY(run.ui->click("navDecks"));
        QVERIFY(run.shows("deckImportButton"));
        QVERIFY(run.ui->click("deckImportButton"));
        QVERIFY(run.shows("deckImportFile"));
        QVERIFY(run.ui->click("deckImportFile"));
        QVERIFY(browse(run, "deckImportFileDialog", folder));
        QVERIFY(run.shows("fileDialogDelegate0"));
        QVERIFY(run.screenshot("deck-import-file-dialog"));
        QVERIFY(run.ui->click("fileDialogDelegate0"));
        QVERIFY(run.ui->click(dialogButton(run, "Ouvrir")));
        // The deck opens, named by its file's metadata.
        QVERIFY(run.shows("deckDetailScreen"));
        QVERIFY(UiHarness::waitFor(
            [&] {
                QQuickItem* bar = run.ui->find("deckTopBar");
                return bar && bar->property("title").toString() == "Dragons d'or";
            },
            10000));

        run.ui->pressKey(Qt::Key_Backspace);
        QVERIFY(run.shows("decksScreen"));
        QVERIFY(run.ui->popupsClosed());
        QQuickItem* tile = nullptr;
        QVERIFY(UiHarness::waitFor(
            [&] {
                for (int i = 0; i < 10 && !tile; ++i) {
                    QQuickItem* candidate = run.ui->find(QString("deckTile%1").arg(i));
                    if (candidate && candidate->property("name").toString() == "Dragons d'or")
                        tile = candidate;
                }
                return tile != nullptr;
            },
            10000));
        QVERIFY(run.ui->click(tile, Qt::RightButton));
        QVERIFY(run.shows("menuEntry_export"));
        QVERIFY(run.ui->click("menuEntry_export"));
        QVERIFY(run.shows("deckExportSave", 10000));
        const QString text = run.ui->findObject("deckExportDialog")->property("text").toString();
        QVERIFY(text.contains("4 Goldspan Dragon"));
        QVERIFY(run.ui->click("deckExportSave"));
        QVERIFY(browse(run, "deckExportFileDialog", folder));
        QVERIFY(run.ui->click("fileNameTextField"));
        run.ui->pressKey(Qt::Key_A, Qt::ControlModifier);
        run.ui->typeText("dragons.txt");
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.ui->click(dialogButton(run, "Enregistrer")));
        QFile saved(folder + "/dragons.txt");
        QVERIFY(UiHarness::waitFor([&] { return saved.exists() && saved.size() > 0; }));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), text);
    }
};

QTEST_MAIN(TestFileDialogsEndToEnd)
#include "tst_file_dialogs_e2e.moc"

// labels: e2e;keyring
// The command palette and the shortcut list in a window, against a real lumora-server: Ctrl+K
// offers the app's commands and the page's own, filters them as one types (accents aside), runs
// the highlighted one on Enter and closes on Escape; F1 lists every shortcut.
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestCommandPaletteEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    static bool opened(AppRun& run, const QString& popup) {
        return UiHarness::waitFor([&] {
            QObject* object = run.ui->findObject(popup);
            return object && object->property("opened").toBool();
        });
    }
    static bool closed(AppRun& run, const QString& popup) {
        return UiHarness::waitFor([&] {
            QObject* object = run.ui->findObject(popup);
            return object && !object->property("visible").toBool();
        });
    }
    static QString row(AppRun& run, int index) {
        QQuickItem* item = run.ui->find(QStringLiteral("commandPaletteRow%1").arg(index));
        return item ? item->property("text").toString() : QString();
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-palette");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void commandsByNameAndEveryShortcut() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("p.ini"));
        run.ui->resize(QSize(1024, 768));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.shows("searchScreen"));

        // Nothing typed: the page's commands come first.
        run.ui->pressKey(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(opened(run, "commandPalette"));
        QVERIFY(run.shows("commandPaletteRow0"));
        const QStringList pageCommands{"Rechercher une carte", "Filtrer les résultats…",
                                       "Afficher les résultats en grille",
                                       "Afficher les résultats en liste"};
        QVERIFY2(pageCommands.contains(row(run, 0)), qPrintable(row(run, 0)));
        // The list makes its rows as it lays out: the third may come a frame later.
        QVERIFY2(UiHarness::waitFor([&] { return pageCommands.contains(row(run, 2)); }),
                 qPrintable(row(run, 2)));
        QVERIFY(run.screenshot("command-palette", 100));

        // Typed without its accent, "Se déconnecter" is the one; Enter asks to sign out.
        run.ui->typeText("deconnecter");
        QVERIFY(UiHarness::waitFor([&] { return row(run, 0) == "Se déconnecter"; }));
        QVERIFY(!run.ui->find("commandPaletteRow1"));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(closed(run, "commandPalette"));
        QVERIFY(opened(run, "commandSignOutDialog"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(closed(run, "commandSignOutDialog"));
        QVERIFY(run.shows("searchScreen"));

        // Down moves the highlight; Enter runs that one: a tab by name.
        run.ui->pressKey(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(opened(run, "commandPalette"));
        run.ui->typeText("aller");
        QVERIFY(UiHarness::waitFor([&] { return row(run, 1) == "Aller à la collection"; }));
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("collectionListScreen"));

        // Escape closes without running anything.
        run.ui->pressKey(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(opened(run, "commandPalette"));
        run.ui->typeText("import");
        QVERIFY(UiHarness::waitFor([&] { return row(run, 0) == "Importer un fichier…"; }));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(closed(run, "commandPalette"));
        QVERIFY(run.shows("collectionListScreen"));

        // A command that opens a page by its address: the goal form.
        run.ui->pressKey(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(opened(run, "commandPalette"));
        run.ui->typeText("objectif");
        QVERIFY(UiHarness::waitFor([&] { return row(run, 0) == "Nouvel objectif"; }));
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("goalFormScreen"));
        run.ui->pressKey(Qt::Key_Escape);

        // F1: every shortcut on one page, the palette's own among them.
        run.ui->pressKey(Qt::Key_F1);
        QVERIFY(opened(run, "shortcutsDialog"));
        QVERIFY(run.screenshot("shortcuts-dialog", 100));
        QObject* dialog = run.ui->findObject("shortcutsDialog");
        QVERIFY(dialog);
        bool listsPalette = false;
        QList<QQuickItem*> pending{run.ui->view()->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeLast();
            if (item->property("keys").toString() == "Ctrl+K")
                listsPalette = true;
            pending.append(item->childItems());
        }
        QVERIFY(listsPalette);
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(closed(run, "shortcutsDialog"));
    }
};

QTEST_MAIN(TestCommandPaletteEndToEnd)
#include "tst_command_palette_e2e.moc"

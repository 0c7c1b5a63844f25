// labels: e2e;keyring
// The decks tab against a real lumora-server with the demo account, driven as a user drives it:
// the demo's decks with their marks, the search and the order, a new deck (Ctrl+N), a rename,
// a copy and a deletion from a deck's menu and keys, the deletion taken back, a pasted list
// imported with its unknown line listed, a deck exported in two formats, and a card added to a
// deck from the search results. Screenshots at 1280x800 and 800x600.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "shared/models/deck_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// What a deck holds, in a form that two decks made apart can be compared by.
QStringList contents(const DeckModel& deck) {
    QStringList entries;
    for (const DeckCardModel& entry : deck.cards().value_or(QList<DeckCardModel>()))
        entries.append(QString("%1 %2 %3 %4")
                           .arg(entry.board())
                           .arg(entry.quantity())
                           .arg(entry.card().id())
                           .arg(entry.printingId().value_or(0)));
    entries.sort();
    return entries;
}

} // namespace

class TestDecksTabEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;

    static ApiClient& api(AppRun& run) { return *run.container.read(apiClientProvider); }
    static QList<DeckModel> serverDecks(AppRun& run) {
        return await(api(run).get("/decks")).list<DeckModel>();
    }
    static std::optional<DeckModel> serverDeckNamed(AppRun& run, const QString& name) {
        for (const DeckModel& deck : serverDecks(run))
            if (deck.name() == name)
                return await(api(run).get(QString("/decks/%1").arg(deck.id())))
                    .bareRecord<DeckModel>();
        return std::nullopt;
    }
    static QQuickItem* within(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = within(child, name))
                return found;
        }
        return nullptr;
    }
    // The tile showing the deck named `name`, or null. Delegates a list keeps for reuse are
    // hidden and left out.
    static QQuickItem* tileNamed(QQuickItem* root, const QString& name) {
        for (QQuickItem* child : root->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName().startsWith("deckTile") &&
                child->property("name").toString() == name)
                return child;
            if (QQuickItem* found = tileNamed(child, name))
                return found;
        }
        return nullptr;
    }
    static QQuickItem* tileNamed(AppRun& run, const QString& name) {
        QQuickItem* list = run.ui->find("decksList");
        return list ? tileNamed(list, name) : nullptr;
    }
    static int tileCount(AppRun& run) {
        QQuickItem* list = run.ui->find("decksList");
        return list ? list->property("count").toInt() : -1;
    }
    // Signed in (the session of an earlier run may be restored) and on the decks tab, its list
    // loaded.
    static bool openDecksTab(AppRun& run) {
        const auto showing = [&](const char* name) {
            QQuickItem* item = run.ui->find(name);
            return item && item->isVisible();
        };
        if (!UiHarness::waitFor([&] { return showing("loginScreen") || showing("homeScreen"); },
                                10000))
            return false;
        if (showing("loginScreen") && !run.login(LocalServer::demoEmail, LocalServer::demoPassword))
            return false;
        if (!run.shows("homeScreen") || !run.ui->click("navDecks") || !run.shows("decksScreen"))
            return false;
        return UiHarness::waitFor([&] { return tileCount(run) > 0; }, 10000);
    }
    static bool dialogOpen(AppRun& run, const QString& name) {
        return UiHarness::waitFor(
            [&] {
                QObject* dialog = run.ui->findObject(name);
                return dialog && dialog->property("opened").toBool();
            },
            10000);
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-decks-tab");
    }

    void cleanupTestCase() {
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void cleanup() { MessageQueue::instance()->clear(); }

    void theDemoDecksShowWithTheirMarks() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(openDecksTab(run));

        const QList<DeckModel> decks = serverDecks(run);
        QCOMPARE(decks.size(), 2);
        QCOMPARE(tileCount(run), 2);
        for (const DeckModel& deck : decks) {
            QQuickItem* tile = tileNamed(run, deck.name());
            QVERIFY2(tile, qPrintable(deck.name()));
            QCOMPARE(within(tile, "deckTileCount")->property("text").toString(),
                     QString("%1 carte(s)").arg(*deck.cardCount()));
            QCOMPARE(within(tile, "deckTileLegality")->property("text").toString(),
                     *deck.valid() ? QString("Légal") : QString("Non conforme"));
            const QString completeness =
                within(tile, "deckTileCompleteness")->property("text").toString();
            QVERIFY2(*deck.missingCopies() == 0
                         ? completeness == "Complet"
                         : completeness.startsWith(QString::number(*deck.missingCopies())),
                     qPrintable(completeness));
            QCOMPARE(within(tile, "deckTilePips")->childItems().size() - 1,
                     deck.colorIdentity()->size()); // the pips and their repeater
            QVERIFY(within(tile, "deckTileValue")->property("text").toString().endsWith(" €"));
        }
        QVERIFY(run.useDarkTheme(false));
        QVERIFY(run.screenshot("decks-tab-1280x800"));
        run.ui->resize(QSize(800, 600));
        QVERIFY(run.screenshot("decks-tab-800x600"));
        QVERIFY(run.useDarkTheme(true));
        QVERIFY(run.screenshot("decks-tab-800x600-dark"));
        QVERIFY(run.useDarkTheme(false));

        // The search keeps what matches a name or a format; Escape clears it.
        QVERIFY(run.ui->click("deckSearchField"));
        run.ui->typeText("zzz");
        QVERIFY(run.shows("decksNoMatch"));
        QCOMPARE(run.ui->find("deckCount")->property("text").toString(),
                 QString("0 sur 2 deck(s)"));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return tileCount(run) == 2; }));
        run.ui->typeText(decks.first().name().section(' ', -1).toLower());
        // The search filters as it is typed: the tile shows once the last letter is in.
        QVERIFY(UiHarness::waitFor([&] { return tileNamed(run, decks.first().name()); }));
        run.ui->pressKey(Qt::Key_Escape);

        // The order: by value, the dearest first.
        QVERIFY(run.ui->click("deckSortButton"));
        QVERIFY(run.ui->click("menuEntry_value"));
        QVERIFY(UiHarness::waitFor([&] { return tileCount(run) == 2; }));
        const DeckModel dearest =
            *decks.first().valueEur() >= *decks.last().valueEur() ? decks.first() : decks.last();
        QVERIFY(UiHarness::waitFor([&] {
            QQuickItem* first = tileNamed(run, dearest.name());
            return first && first->property("index").toInt() == 0;
        }));
    }

    void makeRenameCopyDeleteAndTakeBack() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(openDecksTab(run));

        // Ctrl+N: a name, a format, Enter; the new deck opens.
        run.ui->pressKey(Qt::Key_N, Qt::ControlModifier);
        QVERIFY(dialogOpen(run, "newDeckDialog"));
        QVERIFY(run.screenshot("decks-new-dialog"));
        QVERIFY(run.ui->click("newDeckFormat_commander"));
        QVERIFY(run.ui->click("newDeckName"));
        run.ui->typeText("Elfes");
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("deckDetailScreen"));
        std::optional<DeckModel> made = serverDeckNamed(run, "Elfes");
        QVERIFY(made);
        QCOMPARE(made->format(), QString("commander"));
        run.ui->pressKey(Qt::Key_Backspace);
        QVERIFY(run.shows("decksScreen"));
        QVERIFY(UiHarness::waitFor([&] { return tileNamed(run, "Elfes"); }, 10000));

        // F2 on the focused tile renames it.
        QQuickItem* tile = tileNamed(run, "Elfes");
        tile->forceActiveFocus();
        run.ui->pressKey(Qt::Key_F2);
        QVERIFY(run.shows("textInputDialogField"));
        UiHarness::settle(300);
        run.ui->typeText("Elfes de Llanowar");
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor([&] { return tileNamed(run, "Elfes de Llanowar"); }, 10000));
        QVERIFY(serverDeckNamed(run, "Elfes de Llanowar"));
        QVERIFY(!serverDeckNamed(run, "Elfes"));

        // The menu (a right click) duplicates a demo deck, cards included.
        const DeckModel demo = serverDecks(run).first();
        const DeckModel demoWhole = *serverDeckNamed(run, demo.name());
        QVERIFY(run.ui->popupsClosed());
        QVERIFY(run.ui->click(tileNamed(run, demo.name()), Qt::RightButton));
        QVERIFY(run.shows("menuEntry_duplicate"));
        QVERIFY(run.ui->click("menuEntry_duplicate"));
        const QString copyName = demo.name() + " (copie)";
        QVERIFY(UiHarness::waitFor([&] { return tileNamed(run, copyName); }, 10000));
        QCOMPARE(contents(*serverDeckNamed(run, copyName)), contents(demoWhole));

        // Delete asks first; the deletion's message takes it back, cards and all. (The earlier
        // steps' messages are dropped, so that this one shows at once.)
        MessageQueue::instance()->clear();
        tileNamed(run, copyName)->forceActiveFocus();
        run.ui->pressKey(Qt::Key_Delete);
        QVERIFY(run.shows("confirmDialogTitle"));
        QVERIFY(run.screenshot("decks-delete-confirm"));
        UiHarness::settle(200);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor([&] { return !tileNamed(run, copyName); }, 10000));
        QVERIFY(!serverDeckNamed(run, copyName));
        QVERIFY(UiHarness::waitFor(
            [] { return MessageQueue::instance()->actionLabel() == "Annuler"; }));
        QCOMPARE(MessageQueue::instance()->text(), QString("« %1 » supprimé").arg(copyName));
        MessageQueue::instance()->runAction();
        QVERIFY(UiHarness::waitFor([&] { return tileNamed(run, copyName); }, 10000));
        const std::optional<DeckModel> back = serverDeckNamed(run, copyName);
        QVERIFY(back);
        QCOMPARE(contents(*back), contents(demoWhole));
        QCOMPARE(back->format(), demoWhole.format());
    }

    void importAPastedListAndExportIt() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(800, 600));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(openDecksTab(run));

        // Ctrl+I: a list with a name and an unknown card; the rest is imported and the unknown
        // line is listed.
        run.ui->pressKey(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(dialogOpen(run, "deckImportDialog"));
        QVERIFY(run.ui->click("deckImportFormat_modern"));
        const QString card = serverDeckNamed(run, "Rouge agressif")->cards()->first().card().name();
        QVERIFY(run.ui->click("deckImportText"));
        run.ui->find("deckImportText")
            ->setProperty("text",
                          QString("About\nName Rouge vif\n\nDeck\n4 %1\n2 Carte Qui N Existe Pas\n")
                              .arg(card));
        QVERIFY(run.screenshot("decks-import-dialog-800x600"));
        QVERIFY(run.ui->click("deckImportConfirm"));
        QVERIFY(dialogOpen(run, "deckImportSkippedDialog"));
        QVERIFY(run.ui->find("confirmDialogTitle"));
        QVERIFY(run.screenshot("decks-import-skipped"));
        const std::optional<DeckModel> imported = serverDeckNamed(run, "Rouge vif");
        QVERIFY(imported);
        QCOMPARE(imported->format(), QString("modern"));
        QCOMPARE(*imported->cardCount(), qint64(4));
        run.ui->pressKey(Qt::Key_Return); // "Ouvrir le deck"
        QVERIFY(run.shows("deckDetailScreen"));
        run.ui->pressKey(Qt::Key_Backspace);
        QVERIFY(run.shows("decksScreen"));

        // Exporter…: the list as the server writes it, then as CSV.
        QVERIFY(UiHarness::waitFor([&] { return tileNamed(run, "Rouge vif"); }, 10000));
        QVERIFY(run.ui->popupsClosed());
        QVERIFY(run.ui->click(within(tileNamed(run, "Rouge vif"), "deckTileMenu")));
        QVERIFY(run.shows("menuEntry_export"));
        QVERIFY(run.ui->click("menuEntry_export"));
        QVERIFY(dialogOpen(run, "deckExportDialog"));
        const QString path = QString("/decks/%1/export").arg(imported->id());
        RequestOptions text;
        text.plainText = true;
        const QString expected = await(api(run).get(path, {{"format", "text"}}, text)).text();
        QVERIFY(expected.contains("4 " + card));
        // The dialog keeps the list as it came (what is copied or saved); its box shows it.
        QObject* dialog = run.ui->findObject("deckExportDialog");
        QVERIFY(
            UiHarness::waitFor([&] { return dialog->property("text").toString() == expected; }));
        QVERIFY(
            run.ui->find("deckExportPreview")->property("text").toString().contains("4 " + card));
        QVERIFY(run.screenshot("decks-export-800x600"));
        QVERIFY(run.ui->click("deckExportCsv"));
        const QString csv = await(api(run).get(path, {{"format", "csv"}}, text)).text();
        QVERIFY(UiHarness::waitFor([&] { return dialog->property("text").toString() == csv; }));
        QVERIFY(csv.startsWith("Count,"));
    }

    // "Ajouter au deck…" from the search results (Ctrl+D on the focused card) puts a copy on
    // the deck chosen; the card's detail then names the deck, and its link opens it.
    void addToADeckFromTheSearch() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(1280, 800));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(openDecksTab(run));
        const std::optional<DeckModel> target = serverDeckNamed(run, "Forêt vivante");
        QVERIFY(target);
        const QString card = "Banefire";
        const auto copiesIn = [&] {
            qint64 copies = 0;
            const std::optional<DeckModel> deck = serverDeckNamed(run, "Forêt vivante");
            for (const DeckCardModel& entry : *deck->cards())
                if (entry.card().name() == card)
                    copies += entry.quantity();
            return copies;
        };
        QCOMPARE(copiesIn(), qint64(0));

        QVERIFY(run.ui->click("navSearch"));
        QVERIFY(run.shows("searchField"));
        QVERIFY(run.ui->click("searchField"));
        run.ui->typeText(card);
        // The results, in the list or the grid, whichever the page shows.
        QVERIFY(UiHarness::waitFor(
            [&] {
                for (const char* view : {"searchList", "searchGrid"}) {
                    QQuickItem* results = run.ui->find(view);
                    if (results && results->isVisible() && results->property("count").toInt() > 0)
                        return true;
                }
                return false;
            },
            10000));
        UiHarness::settle(600);
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_D, Qt::ControlModifier);
        const QString entry = QString("menuEntry_%1").arg(target->id());
        QVERIFY(run.shows(entry));
        QVERIFY(run.screenshot("search-add-to-deck"));
        QVERIFY(run.ui->click(entry));
        QVERIFY(UiHarness::waitFor([&] { return copiesIn() == 1; }, 10000));
        QVERIFY(UiHarness::waitFor([] {
            return MessageQueue::instance()->text() == "« Banefire » ajoutée à « Forêt vivante »";
        }));

        // The detail names the deck; its link opens it.
        QVERIFY(run.ui->popupsClosed());
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(run.shows("cardDetailScreen"));
        QVERIFY(run.shows("cardDetailInDecks"));
        QQuickItem* line = run.ui->find("cardDetailInDecks");
        QVERIFY2(line->property("text").toString().contains("Forêt vivante"),
                 qPrintable(line->property("text").toString()));
        QVERIFY(run.screenshot("card-detail-in-decks"));
        QVERIFY(QMetaObject::invokeMethod(line, "linkActivated",
                                          Q_ARG(QString, QString::number(target->id()))));
        QVERIFY(run.shows("deckDetailScreen"));
    }
};

QTEST_MAIN(TestDecksTabEndToEnd)
#include "tst_decks_tab_e2e.moc"

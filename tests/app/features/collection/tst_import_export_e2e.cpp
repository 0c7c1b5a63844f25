// labels: e2e;keyring
// Import and export through the window against a real lumora-server, signed in with its demo
// account: files as other trackers export them (and one in Windows-1252) go in, the skipped
// lines show, the "Collection" tab shows the result with its filter banner, list and grid; the
// export, pasted into a fresh account, gives the same statistics.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/query_params.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/import_job.h"
#include "features/collection/presentation/screens/collection_list_view_model.h"
#include "features/collection/presentation/screens/import_export_view_model.h"
#include "features/collection/presentation/screens/import_preview_view_model.h"
#include "features/collection/presentation/widgets/import_preview_model.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

// One file per format collectors bring: a header and a line, as those tools write them.
struct Sample {
    // Names the file written into m_dir, selects the checks special to "ancien.txt", and serves as
    // the QVERIFY2 message, so a failure tells which sample broke.
    const char* file;
    // Raw bytes rather than QString: the content goes to disk exactly as written here, which the
    // Windows-1252 sample depends on.
    QByteArray content;
};

// The order matters for the last entry: after the loop the test looks for the skipped-lines
// heading, which then belongs to the import of "ancien.txt".
QList<Sample> samples() {
    // In "ancien.txt" the escape \x92 ends before the "s", which is no hex digit, so exactly one
    // byte stands for the apostrophe. A lone 0x92 followed by "s" is not valid UTF-8, so the file
    // cannot be decoded as such.
    return {
        {"moxfield.csv",
         R"("Count","Tradelist Count","Name","Edition","Condition","Language","Foil","Tags","Last Modified","Collector Number","Alter","Proxy","Purchase Price")"
         "\n"
         R"("1","1","Goldspan Dragon","khm","Near Mint","English","","","2024-07-18 11:25:11.193000","139","False","False","0.18")"
         "\n"
         R"("1","1","Abraded Bluffs","otj","Near Mint","English","foil","","2024-07-18 11:25:11.193000","251","False","False","0.18")"
         "\n"},
        {"deckbox.csv",
         "Count,Tradelist Count,Name,Edition,Edition Code,Card Number,Condition,Language,Foil,"
         "Signed,Artist Proof,Altered Art,Misprint,Promo,Textless,Printing Id,Printing Note,Tags,"
         "My Price\n2,1,Ambitious Farmhand // Seasoned Cathar,Innistrad: Midnight Hunt,MID,2,"
         "Near Mint,German,foil,,,,,,,59901,,\"\",$0.00\n"},
        {"arena.txt", "Deck\n4 Arctic Treeline (KHM) 249\n1 Lightning Bolt (M10) 146\n"},
        // Windows-1252: "’" is 0x92.
        {"ancien.txt", "2 Harald Unites the Elves\n1 Nissa\x92s Lost Card\n"},
    };
}

} // namespace

// The three test functions share one server, one temporary directory and one keyring service,
// while each builds its own AppRun with its own preferences file. They sign in to different
// accounts, so the counts one function checks are not changed by another's imports. Each ends with
// a logout, because the next AppRun opens the same keyring service.
class TestImportExportEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    // Holds the sample files and the preference files; the directory is removed along with the
    // test object.
    QTemporaryDir m_dir;
    // Stays empty until the server has started, which cleanupTestCase uses to tell whether there
    // is anything to clear.
    QString m_service;

    // Asks the server through the app's own API client, so the figures are those of the account
    // signed in at that moment, independent of what the window shows. Figures needed after a
    // change of account must be read before the logout.
    nlohmann::ordered_json stats(AppRun& run) {
        return await(run.container.read(apiClientProvider)->get("/cards/stats")).bareObject();
    }

private slots:
    // QSKIP or a failed check here keeps the test functions from running, but Qt Test still calls
    // cleanupTestCase. The service name is therefore assigned last.
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QVERIFY2(m_server.startWithDemoAccount(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-import");
    }

    void cleanupTestCase() {
        // A second storage object on the same service name reaches the entries the runs left, as
        // their AppRun objects are already gone.
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void importSeeExportAndRoundTrip() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        run.ui->resize(QSize(900, 860));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(run.shows("homeScreen"));
        run.container.read(themeProvider)->chooseThemeMode(ThemeMode::Light);
        // The theme change is awaited because the screenshots below are named for the light theme.
        QVERIFY(UiHarness::waitFor([&] { return !run.theme->isDark(); }));
        // Taken as a baseline, since the demo account may already own cards.
        const qint64 ownedBefore = stats(run).at("owned").get<qint64>();

        // The collection tab, then Ctrl+I to the import page.
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        run.ui->pressKey(Qt::Key_I, Qt::ControlModifier);
        QVERIFY(run.shows("importExportScreen"));
        // Looked up once and used for all the samples: the view model has to stay alive while the
        // preview screen is shown.
        auto* page = run.ui->findAs<ImportExportViewModel>("importExportViewModel");
        QVERIFY(page);

        // Number of imports expected to have finished in this run; incremented before each wait,
        // so the four samples wait for 1, 2, 3 and 4.
        int ended = 0;
        int skippedSeen = 0;
        for (const Sample& sample : samples()) {
            const QString path = m_dir.filePath(sample.file);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(sample.content);
            // Closing flushes the bytes to disk before the page is asked to read the file.
            file.close();
            // Each file opens its preview; nothing is imported until it is confirmed.
            const int importsBefore = run.container.read(importJobProvider)->state().ended;
            // Hands the path straight to the view model, so no native file dialog has to be
            // driven.
            page->previewFile(QUrl::fromLocalFile(path));
            QVERIFY2(run.shows("importPreviewScreen"), sample.file);
            auto* preview = run.ui->findAs<ImportPreviewViewModel>("importPreviewViewModel");
            QVERIFY(preview);
            // The screen can be up before the parsed content has arrived, hence a separate wait of
            // up to ten seconds.
            QVERIFY2(UiHarness::waitFor([&] { return preview->hasPreview(); }, 10000), sample.file);
            // The count of finished imports must not have moved: opening a preview is not an
            // import.
            QCOMPARE(run.container.read(importJobProvider)->state().ended, importsBefore);
            // Wrapped in QByteArray to compare the characters; two plain const char* would be
            // compared by address.
            if (QByteArray(sample.file) == "ancien.txt") {
                QCOMPARE(preview->encodingNote(), QString("Fichier lu en Windows-1252"));
                QVERIFY(run.screenshot("import-preview-light"));
            }
            QVERIFY(run.ui->click("previewConfirm"));
            QVERIFY2(run.importEnded(++ended), sample.file);
            // The end of an import does not by itself mean a result, so the summary is required as
            // well.
            QVERIFY2(run.container.read(importJobProvider)->state().summary, sample.file);
            QVERIFY(run.shows("importExportScreen"));
            skippedSeen += page->skipped().size();
            // Byte 0x92 is U+2019 in Windows-1252; a wrong decoding would leave some other
            // character in the raw line.
            if (QByteArray(sample.file) == "ancien.txt")
                // The skipped line kept its apostrophe: the file was read in its own encoding.
                QVERIFY(page->skipped().first().toMap().value("raw").toString().contains(u"’"));
        }
        // Unknown cards (not in the demo catalogue) are listed with their reasons.
        QVERIFY(skippedSeen >= 3);
        QVERIFY(run.shows("importSkippedHeading"));
        QVERIFY(run.screenshot("import-skipped-lines-light"));
        // A lower bound, because how many sample lines add to the count depends on what the demo
        // catalogue knows and the account already owns.
        QVERIFY(stats(run).at("owned").get<qint64>() >= ownedBefore);

        // The export in its dialog.
        QVERIFY(run.ui->click("exportButton"));
        QVERIFY(run.shows("exportCsvText", 10000));
        // Copied now, before the format is switched: the same text item then shows a deck list,
        // and the CSV is needed later for the second account.
        const QString csv = run.ui->find("exportCsvText")->property("text").toString();
        QVERIFY(csv.contains("Goldspan Dragon"));
        QVERIFY(run.screenshot("export-dialog-light"));
        // Another format, chosen in the dialog, takes the place of its text.
        QVERIFY(run.ui->click("exportFormatText"));
        // The item already held "Goldspan Dragon" as CSV, so the name alone would pass at once.
        // The opening parenthesis, as in "Arctic Treeline (KHM) 249", appears after a name only in
        // the deck list form.
        QVERIFY(UiHarness::waitFor(
            [&] {
                return run.ui->find("exportCsvText")
                    ->property("text")
                    .toString()
                    .contains("Goldspan Dragon (");
            },
            10000));
        QVERIFY(run.screenshot("export-dialog-deck-list"));
        QVERIFY(run.ui->click("exportClose"));
        // Absence is the expected outcome here, so findObject is tested for null.
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->findObject("exportDialog"); }));

        // Back on the tab: the imported cards, list and grid, a sub-collection's banner.
        run.ui->pressKey(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(run.shows("collectionListScreen"));
        auto* collection = run.ui->findAs<CollectionListViewModel>("collectionViewModel");
        // The label below is read once without waiting, so the list must have reached its content
        // state first.
        QVERIFY(UiHarness::waitFor(
            [&] { return collection->body() == CollectionListViewModel::Body::Content; }, 10000));
        QCOMPARE(run.ui->find("collectionOwnedCount")->property("text").toString(),
                 QString("%1 cartes").arg(stats(run).at("owned").get<qint64>()));
        QVERIFY(run.screenshot("collection-list-light"));
        // The shortcut comes first because the typed text goes to whichever item has the focus.
        run.ui->pressKey(Qt::Key_F, Qt::ControlModifier);
        run.ui->typeText("gold");
        // All three conditions are needed: the earlier list may still be in place while the search
        // runs, and a single record could be the wrong one.
        QVERIFY(UiHarness::waitFor(
            [&] {
                const auto& cards = collection->cardResults().records();
                return !collection->results()->loading() && cards.size() == 1 &&
                       cards.first().name() == "Goldspan Dragon";
            },
            10000));
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(run.ui->click("collectionViewSwitch"));
        QVERIFY(run.shows("collectionGrid"));
        QVERIFY(run.screenshot("collection-grid-light"));
        QVERIFY(run.ui->click("collectionSubCollections"));
        QVERIFY(run.shows("subCollectionTile0"));
        QVERIFY(run.ui->click("subCollectionTile0"));
        QVERIFY(run.shows("subCollectionBanner"));
        // The banner may appear before its label is filled, so the text is awaited too.
        QVERIFY(UiHarness::waitFor([&] {
            return run.ui->find("subCollectionBannerLabel")->property("text").toString() ==
                   "Classeur principal";
        }));
        QVERIFY(run.screenshot("collection-filter-banner-light"));
        run.container.read(themeProvider)->chooseThemeMode(ThemeMode::Dark);
        QVERIFY(UiHarness::waitFor([&] { return run.theme->isDark(); }));
        QVERIFY(run.screenshot("collection-filter-banner-dark"));
        run.container.read(themeProvider)->chooseThemeMode(ThemeMode::Light);
        QVERIFY(run.ui->click("subCollectionBannerClear"));
        QVERIFY(UiHarness::waitFor([&] { return !collection->hasSubCollection(); }));
        // Read while the demo account is still signed in; after the logout the same call would
        // describe another account.
        const nlohmann::ordered_json demoStats = stats(run);

        // The export pasted into a fresh account gives the same collection.
        await(run.container.read(authStateProvider)->logout());
        QVERIFY(run.shows("loginScreen"));
        // Registering also signs the new account in, as the home screen shows without a separate
        // login.
        await(run.container.read(authStateProvider)
                  ->registerAccount(
                      {.name = "Bob", .email = "bob@example.org", .password = "password1"}));
        QVERIFY(run.shows("homeScreen"));
        // An empty start makes the later comparison meaningful: whatever the account then owns
        // came from the pasted export.
        QCOMPARE(stats(run).at("owned").get<qint64>(), 0);
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.shows("collectionListScreen"));
        QVERIFY(run.ui->click("collectionImportExport"));
        QVERIFY(run.shows("importPasteField"));
        run.ui->find("importPasteField")->setProperty("text", csv);
        // Read from the job instead of continuing with `ended`, so the wait below holds whatever
        // the count is after the change of account.
        const int before = run.container.read(importJobProvider)->state().ended;
        QVERIFY(run.ui->click("importButton"));
        QVERIFY(run.shows("importPreviewScreen"));
        QVERIFY(run.shows("previewConfirm", 10000));
        // The button can be shown before it is enabled, and a click on a disabled button would do
        // nothing.
        QVERIFY(UiHarness::waitFor(
            [&] { return run.ui->find("previewConfirm")->property("enabled").toBool(); }, 10000));
        QVERIFY(run.ui->click("previewConfirm"));
        QVERIFY(run.importEnded(before + 1));
        QVERIFY(run.container.read(importJobProvider)->state().summary);
        // Every exported line must be recognised again, otherwise the totals could not be expected
        // to match.
        QCOMPARE(run.container.read(importJobProvider)->state().summary->skipped.size(), 0);
        // The field empties once the import went through.
        QCOMPARE(run.ui->find("importPasteField")->property("text").toString(), QString());
        const nlohmann::ordered_json bobStats = stats(run);
        // Compares values as JSON text, so one helper serves integers, decimals and strings
        // without conversion; a key that is absent yields "null".
        const auto member = [](const nlohmann::ordered_json& stats, const char* key) {
            return QString::fromStdString(stats.value(key, nlohmann::ordered_json()).dump());
        };
        for (const char* key : {"owned", "valueEur"})
            QCOMPARE(member(bobStats, key), member(demoStats, key));
        // Leaves the shared keyring service without a signed-in session for the next test
        // function.
        await(run.container.read(authStateProvider)->logout());
    }

    // The preview table as a new user meets it, at 800×600 and 1920×1080: untick a line with
    // Space, choose another printing for a line that could mean two, look at the skipped lines
    // alone; then import, find the record and undo it from the page.
    void previewTableChoicesAndUndo() {
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs-preview.ini"));
        run.ui->resize(QSize(800, 600));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        await(run.container.read(authStateProvider)
                  ->registerAccount({.name = "Chloé",
                                     .email = "chloe-preview@example.org",
                                     .password = "password1"}));
        QVERIFY(run.shows("homeScreen"));
        QVERIFY(run.ui->click("navCollection"));
        QVERIFY(run.ui->click("collectionImportExport"));
        QVERIFY(run.shows("importPasteField"));
        // A new account has no import records, so the "importUndo0" used at the end must belong to
        // the import made here.
        QVERIFY(run.shows("importHistoryEmpty"));
        // Five lines, each with its purpose: Doomskar has no collector number and so stays
        // ambiguous, Goldspan Dragon is complete, Annul is to be unticked, and the invented card
        // and the markup line are to be skipped.
        run.ui->find("importPasteField")
            ->setProperty("text", "Count,Name,Edition,Collector Number,Foil,Condition,Language\n"
                                  "2,Doomskar,KHM,,,,\n"
                                  "1,Goldspan Dragon,KHM,139,foil,NM,French\n"
                                  "3,Carte Imaginaire,KHM,1,,,\n"
                                  "1,Annul,KHM,42,,,\n"
                                  "1,<a href='http://127.0.0.1:9/'>Lien</a>,KHM,2,,,\n");
        QVERIFY(run.ui->click("importButton"));
        QVERIFY(run.shows("importPreviewScreen"));
        auto* preview = run.ui->findAs<ImportPreviewViewModel>("importPreviewViewModel");
        QVERIFY(UiHarness::waitFor([&] { return preview->hasPreview(); }, 10000));
        ImportPreviewModel* rows = preview->rows();
        // Skipped lines count as rows too: three recognised and two skipped make five.
        QCOMPARE(rows->rowCount(), 5);
        // Copies, not lines: 2 Doomskar + 1 Goldspan Dragon + 1 Annul = 4. The three copies of the
        // invented card and the one of the markup line are left out.
        QCOMPARE(preview->confirmText(), QString("Importer 4 exemplaire(s)"));
        // A file's line is shown as it was written: markup in it is no link (nor a picture to
        // fetch).
        QQuickItem* markup = run.ui->find("previewName4");
        QVERIFY(markup && markup->property("text").toString().contains("<a href"));
        // Starts with a non-empty value so that the empty result checked below must come from
        // linkAt itself.
        QString link = "unset";
        QVERIFY(QMetaObject::invokeMethod(markup, "linkAt", Q_RETURN_ARG(QString, link),
                                          Q_ARG(qreal, 20), Q_ARG(qreal, markup->height() / 2)));
        QCOMPARE(link, QString());
        QVERIFY(run.screenshot("import-preview-800x600"));

        // Annul (the fourth row) unticked from the keyboard.
        auto* table = run.ui->find("importPreviewTable");
        // Space and Return act on the table's current row, so the table needs the focus and the
        // index must be set before each key.
        table->forceActiveFocus();
        table->setProperty("currentIndex", 3);
        run.ui->pressKey(Qt::Key_Space);
        // One copy of Annul less: 4 - 1 = 3.
        QCOMPARE(preview->confirmText(), QString("Importer 3 exemplaire(s)"));

        // Doomskar: the other printing of its set, chosen from its menu.
        const QVariantList candidates = rows->candidates(0);
        QCOMPARE(candidates.size(), 2);
        // The id of the second candidate is kept to check on the server, after the import, that
        // the copies went to this printing.
        const qint64 other = candidates.at(1).toMap().value("id").toLongLong();
        table->setProperty("currentIndex", 0);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] { return run.ui->find("importPreviewScreen")->property("choosing").toBool(); }));
        QVERIFY(run.screenshot("import-preview-chooser"));
        // A single Down moves from the first candidate to the second, the one whose id is in
        // `other`.
        run.ui->pressKey(Qt::Key_Down);
        run.ui->pressKey(Qt::Key_Return);
        QVERIFY(UiHarness::waitFor(
            [&] { return rows->data(rows->index(0), ImportPreviewModel::ChosenRole).toBool(); }));
        // The row's own button opens the same menu.
        const auto choosing = [&] {
            return run.ui->find("importPreviewScreen")->property("choosing").toBool();
        };
        // Waits for the menu to be closed as well as for the flag to drop, so that the click lands
        // on the row's button and not on a popup still closing.
        QVERIFY(UiHarness::waitFor([&] { return !choosing() && run.ui->popupsClosed(); }));
        QVERIFY(run.ui->click("previewChoose0"));
        QVERIFY(UiHarness::waitFor(choosing));
        // Leaves the menu without picking anything; the printing chosen before must survive, which
        // the quantity check after the import confirms.
        run.ui->pressKey(Qt::Key_Escape);
        QVERIFY(UiHarness::waitFor([&] { return !choosing() && run.ui->popupsClosed(); }));

        QVERIFY(run.ui->click("previewFilterSkipped"));
        // rowCount follows the filter, so row numbers mean other lines while it is on; here the
        // two skipped lines remain.
        QVERIFY(UiHarness::waitFor([&] { return rows->rowCount() == 2; }));
        run.ui->resize(QSize(1920, 1080));
        QVERIFY(run.screenshot("import-preview-skipped-1920x1080"));
        QVERIFY(run.ui->click("previewFilterAll"));
        QVERIFY(run.screenshot("import-preview-1920x1080"));
        run.ui->resize(QSize(800, 600));

        // Read just before confirming and compared with 0 further down: unticking, choosing and
        // filtering must not have touched the collection.
        const qint64 ownedBefore = stats(run).at("owned").get<qint64>();
        QVERIFY(run.ui->click("previewConfirm"));
        QVERIFY(run.shows("importExportScreen"));
        // `owned` counts different cards, not copies: the three copies confirmed are two of
        // Doomskar and one of Goldspan Dragon, hence 2. The server is polled because the page can
        // return before the import is done.
        QVERIFY(UiHarness::waitFor([&] { return stats(run).at("owned").get<qint64>() == 2; }));
        QCOMPARE(ownedBefore, 0);
        const auto cards =
            await(run.container.read(apiClientProvider)
                      ->get("/cards", QueryParams{{"search", "Doomskar"}, {"owned", 1}}))
                .bareObject();
        // Stays 0 if the chosen printing is not listed or has no quantity, so copies booked on the
        // other printing make the check fail. The expected 2 is the Count of the Doomskar line.
        qint64 owned = 0;
        for (const auto& printing : cards.at("data").at(0).at("printings"))
            if (printing.at("id").get<qint64>() == other)
                owned = printing.value("quantity", qint64(0));
        QCOMPARE(owned, 2);

        // The record, and its undo from the page: the collection is empty again.
        QVERIFY(run.shows("importUndo0"));
        auto* scroller = run.ui->find("importExportScroller");
        // Content height minus visible height is the lowest scroll position, which brings the end
        // of the page into the small window.
        scroller->setProperty("contentY",
                              scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY(run.screenshot("import-history-800x600"));
        QVERIFY(run.ui->click("importUndo0"));
        QVERIFY(run.shows("confirmDialogYes"));
        QVERIFY(run.ui->click("confirmDialogYes"));
        // Both cards of the import must go, taking `owned` from 2 back to 0.
        QVERIFY(UiHarness::waitFor([&] { return stats(run).at("owned").get<qint64>() == 0; }));
        // Checks visibility rather than absence, so the button may still exist as long as it is
        // hidden.
        QVERIFY(UiHarness::waitFor([&] { return !run.ui->find("importUndo0")->isVisible(); }));
        await(run.container.read(authStateProvider)->logout());
    }

    // `lumora deck.dek` before anyone is signed in: the file's preview opens after the sign-in,
    // and nothing is imported until it is confirmed. A file of another kind is refused.
    void aFileGivenAtStartOpensItsPreview() {
        const QString path = m_dir.filePath("deck.dek");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<Deck>\n"
                       "  <Cards CatID=\"1\" Quantity=\"3\" Sideboard=\"false\" "
                       "Name=\"Goldspan Dragon\" />\n"
                       "  <Cards CatID=\"2\" Quantity=\"1\" Sideboard=\"true\" Name=\"Annul\" />\n"
                       "</Deck>\n");
        }
        AppRun run(m_server.apiUrl(), m_service, m_dir.filePath("prefs-open.ini"));
        run.ui->resize(QSize(800, 600));
        // Called before load() and before there is an account, so the path has to be held until
        // the sign-in below.
        run.opener->openOnceSignedIn(path);
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        await(run.container.read(authStateProvider)
                  ->registerAccount(
                      {.name = "Dana", .email = "dana-open@example.org", .password = "password1"}));
        // No navigation precedes this: the pending path alone must bring up the preview once the
        // registration has signed the user in.
        QVERIFY(run.shows("importPreviewScreen"));
        auto* preview = run.ui->findAs<ImportPreviewViewModel>("importPreviewViewModel");
        QVERIFY(UiHarness::waitFor([&] { return preview->hasPreview(); }, 10000));
        QCOMPARE(preview->fileName(), QString("deck.dek"));
        QCOMPARE(preview->rows()->rowCount(), 2);
        // Main deck and sideboard are both counted: 3 Goldspan Dragon + 1 Annul = 4.
        QCOMPARE(preview->confirmText(), QString("Importer 4 exemplaire(s)"));
        QCOMPARE(stats(run).at("owned").get<qint64>(), 0);
        QVERIFY(run.screenshot("import-preview-opened-file"));

        run.opener->open(QUrl::fromLocalFile(m_dir.filePath("photo.png")));
        // Two things must hold together: a message is shown for the refused file, and the deck's
        // preview is still there, not replaced or dropped.
        QVERIFY(UiHarness::waitFor([&] {
            return run.container.read(importJobProvider)->state().preview != nullptr &&
                   run.ui->find("messageBar") != nullptr;
        }));
        QVERIFY(run.ui->click("previewDiscard"));
        // Discarding clears the job's preview without an import, so the server count below must
        // still be 0.
        QVERIFY(UiHarness::waitFor(
            [&] { return run.container.read(importJobProvider)->state().preview == nullptr; }));
        QCOMPARE(stats(run).at("owned").get<qint64>(), 0);
        await(run.container.read(authStateProvider)->logout());
    }
};

// Runs the private slots in the order of their declaration. As the Q_OBJECT class is defined in a
// .cpp file, the generated moc code has to be included after it.
QTEST_MAIN(TestImportExportEndToEnd)
#include "tst_import_export_e2e.moc"

// Importing and exporting card lists: how a picked file is read (byte-order marks, UTF-8,
// Windows-1252), the backend's summary, the preview (its answer, its rows, what the import is
// told), the import job (what is sent, what changes on success and on failure, the too-large
// answer), the record of imports and its undo, and the page's export, copy and save.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/import_job.h"
#include "features/collection/presentation/screens/import_export_view_model.h"
#include "features/collection/presentation/screens/import_preview_view_model.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

// A dry run's answer: two rows of one printing merged, a line that could mean two printings, and
// a skipped line.
QByteArray previewAnswer() {
    // Integer division gives printings 20 and 21 the same card, 2, and printing 10 the card 1, so
    // the two candidates are printings of one card.
    const auto printing = [](int id, const char* name, const char* set, const char* number) {
        return Json{{"id", id},         {"cardId", id / 10},
                    {"name", name},     {"setCode", set},
                    {"setName", "Set"}, {"collectorNumber", number},
                    {"digital", false}, {"imageUri", "http://127.0.0.1:1/images/1.svg"}};
    };
    const Json answer = {
        {"dryRun", true},
        {"lines",
         {{{"line", 2},
           {"raw", "2,Lightning Bolt,M10,146,NM,,foil"},
           {"status", "matched"},
           {"quantity", 5},
           {"finish", "foil"},
           {"condition", "near_mint"},
           {"language", nullptr},
           {"purchasePrice", 1.5},
           {"purchaseCurrency", "EUR"},
           {"printing", printing(10, "Lightning Bolt", "m10", "146")},
           {"newestPrinting", false},
           {"candidates", Json::array()},
           {"mergedLines", {2, 5}}},
          {{"line", 3},
           {"raw", "1,Snow-Covered Plains,KHM,"},
           {"status", "ambiguous"},
           {"quantity", 1},
           {"finish", "nonfoil"},
           {"printing", printing(20, "Snow-Covered Plains", "khm", "276")},
           {"candidates",
            {printing(20, "Snow-Covered Plains", "khm", "276"),
             printing(21, "Snow-Covered Plains", "khm", "277")}},
           {"mergedLines", {3}}},
          {{"line", 4},
           {"raw", "1,Lightning Bolt,ZZZ,1"},
           {"status", "skipped"},
           {"reason", "Édition inconnue : ZZZ"},
           {"quantity", 1}}}},
        {"summary", {{"matched", 1}, {"ambiguous", 1}, {"skipped", 1}, {"copies", 6}}}};
    return QByteArray::fromStdString(answer.dump());
}

// What the job and page tests share: a scripted server, a scope whose API client talks to it, and
// a watch on the collection's statistics that lets a test count how often they are fetched.
struct Rig {
    Rig() {
        // The client is replaced before anything is read from the scope, so that the providers
        // which need it get the one pointed at the scripted server.
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        // The route has to be there before the watch on the next line, which sets off the first
        // request for it.
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 3}}));
        statsWatch = scope.watch(collectionStatsProvider, [] {});
        // The message queue is a singleton that lives on from one test to the next, so an earlier
        // test's message must not be taken for this one's.
        MessageQueue::instance()->clear();
    }
    ImportJob* job() { return scope.read(importJobProvider); }
    // Only the path is compared, not the query, so a dry run and a real import both count as a
    // POST to the import route.
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }
    QString message() const { return MessageQueue::instance()->text(); }
    // The import route: its dry run answers `preview` (the sample preview unless given), the
    // import itself `imported`.
    void routeImport(ScriptedReply imported, std::optional<ScriptedReply> preview = {}) {
        // A later call replaces the route's answer, which lets a test change the server's
        // behaviour midway. The handler runs after this method has returned, so it holds its own
        // copies of both replies.
        server.on("POST", "/api/v1/collection/import",
                  [imported, preview](const RecordedRequest& request) {
                      // The preview and the import share one address and differ by this query
                      // alone.
                      if (request.query.contains("dry_run=1"))
                          return preview ? *preview : ScriptedReply::rawJson(previewAnswer());
                      return imported;
                  });
    }

    // The order of these three matters: members are destroyed from the last to the first, so the
    // watch ends before its scope, and the scope before the server its client talks to.
    ScriptedHttpServer server;
    ProviderContainer scope;
    Subscription statsWatch;
};

} // namespace

// The tests go from the plain functions (decoding, summary, preview parsing) to the row model, the
// job and then the pages. Each test that needs a server makes its own Rig, so requests and job
// state don't carry over; only the message queue is shared.
class TestImportExport : public QObject {
    Q_OBJECT

private slots:
    void decoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");
        // The é is what tells the encodings apart: it is C3 A9 in UTF-8, E9 alone in Windows-1252
        // and the unit 00E9 in UTF-16.
        const QString seance = QStringLiteral("1 Séance");
        QTest::newRow("utf-8") << seance.toUtf8() << seance << "UTF-8";
        // The mark must not reach the text, where it would stick to the first line's quantity.
        QTest::newRow("utf-8 bom")
            << QByteArray("\xEF\xBB\xBF") + seance.toUtf8() << seance << "UTF-8";
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
        // The UTF-16 bytes are written by hand so that they don't depend on the machine's byte
        // order: é becomes E9 00 in the little-endian array and 00 E9 in the big-endian one.
        for (const QChar c : seance) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("utf-16 le bom") << le << seance << "UTF-16LE";
        QTest::newRow("utf-16 be bom") << be << seance << "UTF-16BE";
        // Windows-1252: é is E9, ’ is 92, œ is 9C — none is valid UTF-8 there.
        QTest::newRow("windows-1252")
            << QByteArray("1 S\xE9"
                          "ance\n1 Nissa\x92s Vow\n1 C\x9Cur")
            << QStringLiteral("1 Séance\n1 Nissa’s Vow\n1 Cœur") << "Windows-1252";
        // C3 opens a two-byte sequence, but "(" (28) can't continue it. One such error makes the
        // whole file read as Windows-1252, where C3 is Ã, and no replacement character appears.
        QTest::newRow("invalid utf-8 bytes")
            << QByteArray("A\xC3(B") << QStringLiteral("AÃ(B") << "Windows-1252";
        // An empty file counts as UTF-8, the encoding that calls for no note to the user.
        QTest::newRow("empty") << QByteArray() << QString() << "UTF-8";
    }
    void decoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, encoding);
        const DecodedText decoded = decodeImportBytes(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
    }

    // The answers go from complete to sparse, since a missing or null field must read as zero or
    // as no lines and must not fail.
    void summaries_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<qint64>("imported");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("message");
        QTest::newRow("all in") << Json{{"imported", 12}, {"skipped", Json::array()}} << qint64(12)
                                << 0 << "12 exemplaire(s) importé(s)";
        QTest::newRow("no skipped key")
            << Json{{"imported", 1}} << qint64(1) << 0 << "1 exemplaire(s) importé(s)";
        QTest::newRow("no count, null skipped") << Json{{"imported", nullptr}, {"skipped", nullptr}}
                                                << qint64(0) << 0 << "0 exemplaire(s) importé(s)";
        // The third entry is a null with neither raw nor reason; it still counts as a skipped
        // line, hence 3.
        QTest::newRow("three skipped")
            << Json{{"imported", 4},
                    {"skipped",
                     {{{"raw", "a"}, {"reason", "x"}}, {{"raw", "b"}, {"reason", "y"}}, Json{}}}}
            << qint64(4) << 3 << "4 exemplaire(s) importé(s), 3 ligne(s) ignorée(s)";
    }
    void summaries() {
        QFETCH(Json, answer);
        QFETCH(qint64, imported);
        QFETCH(int, skipped);
        QFETCH(QString, message);
        // The message is built from the parsed summary, and mentions skipped lines only when there
        // are some.
        const ImportSummary summary = ImportSummary::fromAnswer(answer);
        QCOMPARE(summary.imported, imported);
        QCOMPARE(summary.skipped.size(), skipped);
        QCOMPARE(summary.message(), message);
    }

    // The server's dry run read in one pass: every field of a line, the printings kept once,
    // and an answer that is no preview refused with where it went wrong.
    void previewAnswers() {
        const ImportPreview preview = parseImportPreview(previewAnswer());
        QCOMPARE(preview.lines.size(), 3);
        // The answer holds four printing objects but three distinct ids: 10, 20 and 21. Printing
        // 20 comes both as the line's own and as its first candidate, and is kept once.
        QCOMPARE(preview.printings.size(), 3);
        const PreviewLine& bolt = preview.lines.at(0);
        QCOMPARE(bolt.status, PreviewStatus::Matched);
        QCOMPARE(bolt.mergedLines, QList<int>({2, 5}));
        QCOMPARE(bolt.quantity, 5);
        QCOMPARE(bolt.finish, QString("foil"));
        QCOMPARE(bolt.condition, QString("near_mint"));
        QCOMPARE(bolt.purchasePrice, std::optional<double>(1.5));
        // A line carries just the id of its printing; the details are looked up in the preview's
        // shared set.
        QCOMPARE(preview.printing(bolt.printingId)->name, QString("Lightning Bolt"));
        const PreviewLine& plains = preview.lines.at(1);
        QCOMPARE(plains.status, PreviewStatus::Ambiguous);
        QCOMPARE(plains.candidates, QList<qint64>({20, 21}));
        QCOMPARE(preview.lines.at(2).reason, QString("Édition inconnue : ZZZ"));
        QCOMPARE(preview.copies, 6);

        // Gives the decoding error's text, or an empty string when the answer was accepted, so
        // that a wrongly accepted answer fails the contains checks below.
        const auto refused = [](const QByteArray& answer) {
            try {
                parseImportPreview(answer);
            } catch (const DecodeError& error) {
                return error.text();
            }
            return QString();
        };
        QVERIFY(refused("{\"lines\": [").contains("invalid JSON"));
        QVERIFY(refused("[]").contains("expected an object"));
        QVERIFY(refused("{\"summary\": {}}").contains("lines"));
        // The line number is there but the status is not, and a line needs both.
        QVERIFY(refused(R"({"lines":[{"line":1,"raw":"x"}]})").contains("number or status"));
        // A matched line without a printing would have nothing to import, so it is refused, while
        // a skipped line needs none.
        QVERIFY(refused(R"({"lines":[{"line":1,"status":"matched"}]})").contains("printing"));
        // A number sent as a string is an error and is not converted.
        QVERIFY(refused(R"({"lines":[{"line":1,"status":"skipped","quantity":"2"}]})")
                    .contains("quantity"));
        // An unknown status is refused although unknown keys are passed over: a key can be
        // ignored, but a line of unknown standing can't be shown or imported correctly.
        QVERIFY(refused(R"({"lines":[{"line":1,"status":"lost"}]})").contains("status"));
        // What a newer server may add is passed over.
        QCOMPARE(parseImportPreview(R"({"lines":[{"line":1,"status":"skipped","extra":{"a":[1]}}],
                                        "more":[{}]})")
                     .lines.size(),
                 1);
    }

    // The table's rows: unticking, choosing a candidate, the filters (which keep both), and what
    // the import is then told; a model tester watches every change.
    void previewRows() {
        auto preview = std::make_shared<const ImportPreview>(parseImportPreview(previewAnswer()));
        ImportPreviewModel rows;
        // The tester is attached before the first preview is set, so that filling the model is
        // checked as well; a broken model rule then fails the test.
        QAbstractItemModelTester tester(&rows,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.setPreview(preview);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.includedCopies(), 6);
        // The row is a position among the rows now shown, so the same number means another line
        // once a filter is set. The role's number is found from its name by searching roleNames
        // backwards.
        const auto role = [&rows](int row, const char* name) {
            return rows.data(rows.index(row), rows.roleNames().key(name));
        };
        // A merged row names every line of the list it came from.
        QCOMPARE(role(0, "linesText").toString(), QString("2, 5"));
        // The server sends the set code in lower case and the row shows it in capitals; the
        // condition and finish below are likewise turned into their display form.
        QCOMPARE(role(0, "setCode").toString(), QString("M10"));
        QCOMPARE(role(0, "condition").toString(), QString("NM"));
        QCOMPARE(role(0, "finish").toString(), QString("Foil"));
        QCOMPARE(role(2, "included").toBool(), false); // a skipped line has nothing to tick

        rows.setIncluded(0, false);
        // Of the 6 copies, the unticked row held 5.
        QCOMPARE(rows.includedCopies(), 1);
        QCOMPARE(rows.candidates(1).size(), 2);
        // Before any choice, the candidate marked is the printing the server proposed, 20. The
        // row's own "chosen" role is another matter: it says whether the user has decided.
        QVERIFY(rows.candidates(1).at(0).toMap().value("chosen").toBool());
        // An id that is not among the candidates is ignored, and the line stays to be decided.
        rows.choose(1, 999); // not one of its printings
        QCOMPARE(role(1, "chosen").toBool(), false);
        // Once chosen, the line counts as matched and shows the chosen printing, number 277 in
        // place of 276.
        rows.choose(1, 21);
        QCOMPARE(role(1, "status").toString(), QString("matched"));
        QCOMPARE(role(1, "collectorNumber").toString(), QString("277"));

        rows.setFilter("skipped");
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(role(0, "reason").toString(), QString("Édition inconnue : ZZZ"));
        rows.setFilter("ambiguous");
        QCOMPARE(rows.rowCount(), 0); // the one to choose was chosen
        rows.setFilter("all");
        // The row unticked before the filters is still unticked, so the ticks belong to the
        // preview's lines and not to the rows shown.
        QCOMPARE(role(0, "included").toBool(), false);

        const ImportChoices choices = rows.choices();
        QCOMPARE(choices.excludedLines, QList<int>({2, 5}));
        // The outer parentheses keep the macro from splitting its argument at the commas inside.
        QCOMPARE(choices.chosenPrintings, (QList<QPair<int, qint64>>{{3, 21}}));
        rows.setAllIncluded(true);
        QVERIFY(rows.choices().excludedLines.isEmpty());
        // Ticking everything gives two entries, not three, because the skipped line can't be
        // included.
        QCOMPARE(rows.includedEntries(), 2);
    }

    // A list is previewed first (nothing written, nothing refreshed), then imported as it was
    // confirmed; once through, the statistics and the import counter move.
    void previewThenImport() {
        Rig rig;
        rig.routeImport(
            ScriptedReply::json({{"imported", 1},
                                 {"printings", 1},
                                 {"skipped", {{{"raw", "1 Rien"}, {"reason", "Inconnue"}}}},
                                 {"importId", 7}})
                .after(100ms));
        // A list of nothing but white space is dropped before any request is made.
        await(rig.job()->preview("  \n\t "));
        QCOMPARE(rig.count("POST", "/api/v1/collection/import"), 0);
        // The watch's first fetch has to arrive before the baseline is taken, or it could pass for
        // a refresh caused by the preview.
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/cards/stats") == 1; }));

        const int event = rig.scope.read(collectionImportEventProvider);
        const qsizetype statsBefore = rig.count("GET", "/api/v1/cards/stats");
        auto previewing = rig.job()->preview("\n2 Lightning Bolt\n1 Rien\n", "liste.txt");
        // The flag is set by the call itself, before the task is awaited, so a page can show the
        // work at once.
        QVERIFY(rig.job()->state().previewing);
        await(std::move(previewing));
        const RecordedRequest& asked = rig.server.requests().constLast();
        // The file's name is not sent with the dry run; the job keeps it for the import, where it
        // appears in the query.
        QCOMPARE(asked.query, QByteArray("dry_run=1"));
        // The blank lines around the list are trimmed and the line break inside it is kept.
        QCOMPARE(QByteArray::fromStdString(asked.jsonBody().dump()),
                 QByteArray(R"({"text":"2 Lightning Bolt\n1 Rien"})"));
        QVERIFY(rig.job()->state().preview);
        QCOMPARE(rig.job()->state().preview->lines.size(), 3);
        // That nothing happens can't be waited for, so a stray refresh is given 50 ms to show
        // itself.
        UiHarness::settle(50);
        QCOMPARE(rig.count("GET", "/api/v1/cards/stats"), statsBefore);
        QCOMPARE(rig.scope.read(collectionImportEventProvider), event);

        ImportChoices choices;
        choices.excludedLines = {2, 5};
        choices.chosenPrintings = {{3, 21}};
        choices.subCollectionId = 4;
        choices.replace = true;
        auto importing = rig.job()->confirm(choices);
        QVERIFY(rig.job()->state().running);
        await(std::move(importing));
        const RecordedRequest& sent = rig.server.requests().constLast();
        QCOMPARE(sent.query, QByteArray("file_name=liste.txt&sub_collection_id=4&mode=replace"));
        // The job sends the text again along with the choices, and it must be the same trimmed
        // text as in the dry run, as the line numbers in exclude and choose refer to it.
        QCOMPARE(QByteArray::fromStdString(sent.jsonBody().dump()),
                 QByteArray(R"({"text":"2 Lightning Bolt\n1 Rien","exclude":[2,5],)"
                            R"("choose":[{"line":3,"printingId":21}]})"));
        // Success uses up the preview, while the summary stays for the import page to show.
        QVERIFY(!rig.job()->state().preview);
        QCOMPARE(rig.job()->state().summary->skipped.size(), 1);
        // The counter moves by exactly one per import, so whatever watches it reloads once.
        QCOMPARE(rig.scope.read(collectionImportEventProvider), event + 1);
        QVERIFY(UiHarness::waitFor(
            [&] { return rig.count("GET", "/api/v1/cards/stats") == statsBefore + 1; }));
        QCOMPARE(rig.message(), QString("1 exemplaire(s) importé(s), 1 ligne(s) ignorée(s)"));
    }

    // A preview that fails keeps the text for the field (a body too large gets a sentence of its
    // own); an import that fails keeps the preview, so that it can be tried again.
    void failures_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("too large")
            << ScriptedReply::json({{"message", "Payload Too Large"}}, 413)
            << "Erreur : ce fichier est trop volumineux pour le serveur ; découpe-le en plusieurs "
               "fichiers plus petits et importe-les l'un après l'autre.";
        QTest::newRow("refused") << ScriptedReply::json({{"message", "Format non reconnu"}}, 422)
                                 << "Erreur : Format non reconnu";
        // The reply has a success status but its JSON is cut short, so the failure comes from
        // reading it. Only the start of the message is given, as the rest is the decoder's
        // wording.
        QTest::newRow("not a preview") << ScriptedReply::rawJson("{\"lines\": 3") << "Erreur : ";
    }
    void failures() {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        Rig rig;
        // The same failing reply serves the dry run and the import; the second half routes it
        // again for the import alone, so that the preview succeeds.
        rig.routeImport(reply, reply);
        await(rig.job()->preview("1 Séance"));
        QVERIFY(!rig.job()->state().preview);
        // The text is kept by the job, so a page can put it back in its field and the user need
        // not type it again.
        QCOMPARE(rig.job()->state().keptText, QString("1 Séance"));
        QVERIFY(rig.message().startsWith(message));

        rig.routeImport(reply);
        await(rig.job()->preview("1 Séance"));
        QVERIFY(rig.job()->state().preview);
        MessageQueue::instance()->clear();
        // Default choices mean that nothing is excluded, chosen or replaced.
        await(rig.job()->confirm({}));
        // With the preview still held, confirm can be called again without a new dry run.
        QVERIFY(rig.job()->state().preview);
        QVERIFY(!rig.job()->state().summary);
        QVERIFY(rig.message().startsWith("Erreur : "));
    }

    // A picked file: read, decoded, put in the field and previewed; its name goes with it, and
    // the preview says how it was read when that was not UTF-8. A missing file only says so;
    // another type is refused; one list at a time.
    void filesThroughThePage() {
        Rig rig;
        rig.routeImport(ScriptedReply::json({{"imported", 1}}));
        QTemporaryDir dir;
        const QString latin = dir.filePath("liste.txt");
        {
            // The block closes the file, and so flushes it to disk, before the page reads it.
            QFile file(latin);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The literal is split after \xE9 because the "a" that follows is a hex digit and
            // would be taken into the escape.
            file.write("1 S\xE9"
                       "ance\n");
        }
        ImportExportViewModel page(&rig.scope);
        QSignalSpy field(&page, &ImportExportViewModel::fieldTextRequested);
        QSignalSpy opened(&page, &ImportExportViewModel::previewOpened);
        page.previewFile(QUrl::fromLocalFile(latin));
        // The decoded text reaches the field during the call, before the server has answered, and
        // keeps its final line break; only the text sent is trimmed.
        QCOMPARE(field.size(), 1);
        QCOMPARE(field.first().first().toString(), QString("1 Séance\n"));
        QCOMPARE(opened.size(), 1);
        QVERIFY(page.importing());
        QVERIFY(UiHarness::waitFor([&] { return page.hasPreview(); }));
        QCOMPARE(QByteArray::fromStdString(rig.server.requests().constLast().jsonBody().dump()),
                 QString(R"({"text":"1 Séance"})").toUtf8());
        // A second view model on the same scope sees the encoding and the file's name because both
        // are held by the job and not by the page that read the file.
        ImportPreviewViewModel preview(&rig.scope);
        QCOMPARE(preview.encodingNote(), QString("Fichier lu en Windows-1252"));
        QCOMPARE(preview.fileName(), QString("liste.txt"));

        rig.routeImport(ScriptedReply::json({{"imported", 1}}).after(200ms));
        page.previewText("1 Goldspan Dragon");
        QVERIFY(page.importing());
        MessageQueue::instance()->clear();
        field.clear();
        // The event loop has not turned since previewText, so its dry run is still under way and
        // the job is busy.
        page.previewFile(QUrl::fromLocalFile(latin));
        QCOMPARE(rig.message(), QString("Un import est déjà en cours"));
        // The refusal comes before the field is touched, so the text being previewed is not
        // overwritten.
        QVERIFY(field.isEmpty());
        // The job has to be free again, or the files below would be refused as busy and not for
        // reasons of their own.
        QVERIFY(UiHarness::waitFor([&] { return !page.importing(); }));
        const QString empty = dir.filePath("vide.csv");
        {
            QFile file(empty);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Spaces and line breaks alone count as an empty file, although its size is not zero.
            file.write(" \n\n");
        }
        MessageQueue::instance()->clear();
        page.previewFile(QUrl::fromLocalFile(empty));
        QCOMPARE(rig.message(), QString("Ce fichier est vide"));

        MessageQueue::instance()->clear();
        page.previewFile(QUrl::fromLocalFile(dir.filePath("absent.csv")));
        QCOMPARE(rig.message(), QString("Impossible de lire ce fichier"));
        MessageQueue::instance()->clear();
        // This file doesn't exist either, yet the message is about its type: the type is checked
        // before any attempt to read.
        page.previewFile(QUrl::fromLocalFile(dir.filePath("image.png")));
        QVERIFY(rig.message().startsWith("Ce fichier n'est ni"));
        // Only the first file and the typed list reached the server. The busy, blank, absent and
        // wrong-type attempts sent nothing.
        QCOMPARE(rig.count("POST", "/api/v1/collection/import"), 2);
        // None of these files exists, so the name alone decides, and "deck.COD" shows that the
        // case of the extension doesn't matter.
        for (const char* deck : {"deck.dek", "deck.COD", "deck.dck", "liste.tsv"})
            QVERIFY2(ImportExportViewModel::acceptsFile(QUrl::fromLocalFile(dir.filePath(deck))),
                     deck);
    }

    // The preview outlives its page; its page imports what the rows say, into the place chosen,
    // and closes once through; the import page then shows the skipped lines and the new record.
    void thePreviewPage() {
        Rig rig;
        rig.server.on(
            "GET", "/api/v1/sub-collections",
            ScriptedReply::json({{"data", {{{"id", 4}, {"name", "Classeur"}, {"cardCount", 0}}}}}));
        rig.routeImport(
            ScriptedReply::json(
                {{"imported", 1}, {"skipped", {{{"raw", "1 Rien"}, {"reason", "Inconnue"}}}}})
                .after(100ms));
        rig.server.on("GET", "/api/v1/collection/imports",
                      ScriptedReply::json({{"data",
                                            {{{"id", 7},
                                              {"createdAt", "2027-01-01T10:00:00Z"},
                                              {"fileName", "liste.txt"},
                                              {"lines", 3},
                                              {"copies", 1},
                                              {"skipped", 2},
                                              {"undoneAt", nullptr}}}}}));
        {
            // This page is destroyed at the end of the block with its request under way; the job
            // belongs to the scope and carries the preview through.
            ImportExportViewModel page(&rig.scope);
            page.previewText("2 Lightning Bolt\n1 Rien");
        }
        QVERIFY(UiHarness::waitFor([&] { return rig.job()->state().preview != nullptr; }));
        ImportPreviewViewModel preview(&rig.scope);
        QVERIFY(preview.hasPreview());
        QCOMPARE(preview.rows()->rowCount(), 3);
        QCOMPARE(preview.summaryText(),
                 QString("1 ligne(s) reconnue(s) · 1 à choisir · 1 ignorée(s)"));
        QCOMPARE(preview.confirmText(), QString("Importer 6 exemplaire(s)"));
        preview.rows()->setIncluded(0, false);
        // The button follows the ticks: 6 copies less the 5 of the first row leave 1.
        QCOMPARE(preview.confirmText(), QString("Importer 1 exemplaire(s)"));
        // The list of places is loaded from the server; its two entries are the unassigned copies,
        // at 0, and "Classeur", at 1.
        QVERIFY(UiHarness::waitFor([&] { return preview.destinations().size() == 2; }));
        preview.setReplace(true);
        QVERIFY(!preview.replace()); // the unassigned copies are never replaced
        // setDestination takes a position in that list, not an id; position 1 is the
        // sub-collection with id 4, which the query below carries.
        preview.setDestination(1);
        QVERIFY(preview.replace());

        QSignalSpy imported(&preview, &ImportPreviewViewModel::imported);
        preview.confirm();
        QVERIFY(preview.importing());
        QVERIFY(imported.wait());
        // There is no file_name here, because the list was typed and did not come from a file.
        QCOMPARE(rig.server.requests().constLast().query,
                 QByteArray("sub_collection_id=4&mode=replace"));
        QVERIFY(!preview.hasPreview());

        ImportExportViewModel back(&rig.scope);
        // The 1 is the number of lines in the import's own answer, read from the job's last
        // summary. The 2 in the record further down comes from the server's list of imports.
        QCOMPARE(back.skippedHeading(), QString("Lignes ignorées (1)"));
        QVERIFY(UiHarness::waitFor([&] { return back.history().size() == 1; }));
        const QVariantMap record = back.history().first().toMap();
        QCOMPARE(record.value("text").toString(), QString("liste.txt"));
        QVERIFY(
            record.value("detail").toString().contains("1 exemplaire(s) · 2 ligne(s) ignorée(s)"));
        QCOMPARE(record.value("undone").toBool(), false);
    }

    // An import undone from the record: the collection's lists reload and the record says so;
    // a refusal says why and changes nothing.
    void undoFromTheRecord() {
        Rig rig;
        rig.server.on("GET", "/api/v1/collection/imports",
                      ScriptedReply::json({{"data", Json::array()}}));
        rig.server.on("POST", "/api/v1/collection/imports/7/undo",
                      ScriptedReply::json({{"message", "Cet import a déjà été annulé."}}, 422));
        ImportExportViewModel page(&rig.scope);
        // The page loads its record when it is made; that load has to end first, so that it isn't
        // mixed up with the reload after an undo.
        QVERIFY(UiHarness::waitFor([&] { return !page.historyLoading(); }));
        const int event = rig.scope.read(collectionImportEventProvider);
        page.undoImport(7);
        // A refusal and a success both leave a message, so its arrival marks the end of the undo
        // in either case.
        QVERIFY(UiHarness::waitFor([&] { return !rig.message().isEmpty(); }));
        QCOMPARE(rig.message(), QString("Erreur : Cet import a déjà été annulé."));
        QCOMPARE(rig.scope.read(collectionImportEventProvider), event);

        rig.server.on("POST", "/api/v1/collection/imports/7/undo",
                      ScriptedReply::json({{"data", {{"id", 7}}}}));
        MessageQueue::instance()->clear();
        // The count is taken just before the undo, so that the reload it causes shows as exactly
        // one more request.
        const qsizetype historyBefore = rig.count("GET", "/api/v1/collection/imports");
        page.undoImport(7);
        QVERIFY(UiHarness::waitFor([&] { return !rig.message().isEmpty(); }));
        QVERIFY(rig.message().startsWith("Import annulé"));
        // An undo moves the same counter as an import, since the collection's contents change in
        // both cases.
        QCOMPARE(rig.scope.read(collectionImportEventProvider), event + 1);
        QVERIFY(UiHarness::waitFor(
            [&] { return rig.count("GET", "/api/v1/collection/imports") == historyBefore + 1; }));
    }

    // The export's text for the dialog, then copied or saved as UTF-8.
    void exportCopyAndSave() {
        Rig rig;
        // The sample has a quoted comma and an é, so a copy or save that altered the quoting or
        // the encoding would show.
        const QByteArray csv = "Name,Set\n\"Harald, King of Skemfar\",khm\nSéance,khm\n";
        rig.server.on("GET", "/api/v1/collection/export",
                      ScriptedReply::text(csv, "text/csv; charset=utf-8"));
        ImportExportViewModel page(&rig.scope);
        // The signal carries the text first and then the format, which the dialog needs to propose
        // a file name.
        QSignalSpy ready(&page, &ImportExportViewModel::csvReady);
        page.exportCollection();
        QVERIFY(page.exporting());
        QVERIFY(ready.wait());
        QVERIFY(!page.exporting());
        const QString text = ready.first().first().toString();
        QCOMPARE(text, QString::fromUtf8(csv));
        // The app's own export is the one the import reads back whole; the others are asked by
        // name, and each proposes a file of its kind.
        QCOMPARE(ready.first().at(1).toString(), QString("full"));
        // Called with no argument, exportCollection asks for the full format by name and doesn't
        // rely on the server's default.
        QCOMPARE(rig.server.requests().last().query, QByteArray("format=full"));
        page.exportCollection("text");
        QVERIFY(ready.wait());
        QCOMPARE(ready.last().at(1).toString(), QString("text"));
        QCOMPARE(rig.server.requests().last().query, QByteArray("format=text"));
        QVERIFY(page.proposedExportFile("text").fileName() == "lumora_liste.txt");
        QVERIFY(page.proposedExportFile("generic").fileName() == "lumora_collection_generique.csv");
        // The spy is emptied so that its size of 0 at the end speaks for the failed export alone.
        ready.clear();

        page.copyToClipboard(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTemporaryDir dir;
        const QString path = dir.filePath("lumora_collection.csv");
        page.saveToFile(QUrl::fromLocalFile(path), text);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The comparison is on raw bytes: the file has no byte-order mark and its line ends are
        // the server's.
        QCOMPARE(saved.readAll(), csv);

        rig.server.on("GET", "/api/v1/collection/export", ScriptedReply::json({}, 500));
        MessageQueue::instance()->clear();
        page.exportCollection();
        // A failed export must also clear the flag, or the page would seem busy for good; it
        // reports the error and emits no text.
        QVERIFY(UiHarness::waitFor([&] { return !page.exporting(); }));
        QVERIFY(rig.message().startsWith("Erreur : "));
        QCOMPARE(ready.size(), 0);
    }
};

// QTEST_MAIN makes a GUI application here, which the clipboard check relies on.
QTEST_MAIN(TestImportExport)
#include "tst_import_export.moc"

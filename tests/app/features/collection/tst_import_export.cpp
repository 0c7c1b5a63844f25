// Importing and exporting card lists: how a picked file is read (byte-order marks, UTF-8,
// Windows-1252), the backend's summary, the import job (what is sent, what changes on success
// and on failure, the too-large answer), and the page's export, copy and save.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/import_job.h"
#include "features/collection/presentation/screens/import_export_view_model.h"
#include "support/await_task.h"
#include "support/scripted_http_server.h"
#include "support/ui_harness.h"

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

struct Rig {
    Rig() {
        scope.overrideWith(apiClientProvider,
                           std::make_shared<ApiClient>(ApiConfig{server.url(), 2s, 2s}, nullptr));
        server.on("GET", "/api/v1/cards/stats", ScriptedReply::json({{"owned", 3}}));
        statsWatch = scope.watch(collectionStatsProvider, [] {});
        MessageQueue::instance()->clear();
    }
    ImportJob* job() { return scope.read(importJobProvider); }
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        return std::count_if(
            server.requests().begin(), server.requests().end(),
            [&](const RecordedRequest& r) { return r.method == method && r.path == path; });
    }
    QString message() const { return MessageQueue::instance()->text(); }

    ScriptedHttpServer server;
    ProviderContainer scope;
    Subscription statsWatch;
};

} // namespace

class TestImportExport : public QObject {
    Q_OBJECT

private slots:
    void decoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoding");
        const QString seance = QStringLiteral("1 Séance");
        QTest::newRow("utf-8") << seance.toUtf8() << seance << "UTF-8";
        QTest::newRow("utf-8 bom")
            << QByteArray("\xEF\xBB\xBF") + seance.toUtf8() << seance << "UTF-8";
        QByteArray le("\xFF\xFE");
        QByteArray be("\xFE\xFF");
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
        QTest::newRow("invalid utf-8 bytes")
            << QByteArray("A\xC3(B") << QStringLiteral("AÃ(B") << "Windows-1252";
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
        const ImportSummary summary = ImportSummary::fromAnswer(answer);
        QCOMPARE(summary.imported, imported);
        QCOMPARE(summary.skipped.size(), skipped);
        QCOMPARE(summary.message(), message);
    }

    // A blank text sends nothing; a real one is sent trimmed and, once through, refreshes the
    // statistics and moves the import counter.
    void importThrough() {
        Rig rig;
        rig.server.on(
            "POST", "/api/v1/collection/import",
            ScriptedReply::json(
                {{"imported", 2}, {"skipped", {{{"raw", "1 Rien"}, {"reason", "Inconnue"}}}}})
                .after(100ms));
        await(rig.job()->run("  \n\t "));
        QCOMPARE(rig.count("POST", "/api/v1/collection/import"), 0);
        QVERIFY(!MessageQueue::instance()->showing());

        const int event = rig.scope.read(collectionImportEventProvider);
        const qsizetype statsBefore = rig.count("GET", "/api/v1/cards/stats");
        auto running = rig.job()->run("\n2 Goldspan Dragon\n1 Rien\n");
        QVERIFY(rig.job()->state().running);
        await(std::move(running));
        QCOMPARE(QByteArray::fromStdString(rig.server.requests().constLast().jsonBody().dump()),
                 QByteArray(R"({"text":"2 Goldspan Dragon\n1 Rien"})"));
        QVERIFY(!rig.job()->state().running);
        QCOMPARE(rig.job()->state().summary->skipped.size(), 1);
        QCOMPARE(rig.scope.read(collectionImportEventProvider), event + 1);
        QVERIFY(UiHarness::waitFor(
            [&] { return rig.count("GET", "/api/v1/cards/stats") == statsBefore + 1; }));
        QCOMPARE(rig.message(), QString("2 exemplaire(s) importé(s), 1 ligne(s) ignorée(s)"));
    }

    // A failure keeps the text for the field and changes neither the statistics nor the counter;
    // a body too large gets a sentence of its own. A new import clears the last summary at once.
    void importFailures_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("too large")
            << ScriptedReply::json({{"message", "Payload Too Large"}}, 413)
            << "Erreur : ce fichier est trop volumineux pour le serveur ; découpe-le en plusieurs "
               "fichiers plus petits et importe-les l'un après l'autre.";
        QTest::newRow("refused") << ScriptedReply::json({{"message", "Texte vide."}}, 422)
                                 << "Erreur : Texte vide.";
    }
    void importFailures() {
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, message);
        Rig rig;
        rig.server.on("POST", "/api/v1/collection/import", ScriptedReply::json({{"imported", 1}}));
        await(rig.job()->run("1 Goldspan Dragon"));
        QVERIFY(rig.job()->state().summary);
        // The statistics asked for at the start and again after that import.
        QVERIFY(UiHarness::waitFor([&] { return rig.count("GET", "/api/v1/cards/stats") == 2; }));
        MessageQueue::instance()->clear();
        const int event = rig.scope.read(collectionImportEventProvider);
        const qsizetype statsBefore = rig.count("GET", "/api/v1/cards/stats");

        rig.server.on("POST", "/api/v1/collection/import", reply.after(50ms));
        auto running = rig.job()->run("1 Séance");
        QVERIFY(!rig.job()->state().summary); // cleared as soon as the import starts
        await(std::move(running));
        QCOMPARE(rig.job()->state().keptText, QString("1 Séance"));
        QCOMPARE(rig.scope.read(collectionImportEventProvider), event);
        UiHarness::settle(100);
        QCOMPARE(rig.count("GET", "/api/v1/cards/stats"), statsBefore);
        QCOMPARE(rig.message(), message);
    }

    // A picked file: read, decoded, put in the field and imported; the page says how it was
    // read when that was not UTF-8. A missing file only says so; another type is refused.
    void filesThroughThePage() {
        Rig rig;
        rig.server.on("POST", "/api/v1/collection/import", ScriptedReply::json({{"imported", 1}}));
        QTemporaryDir dir;
        const QString latin = dir.filePath("liste.txt");
        {
            QFile file(latin);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1 S\xE9"
                       "ance\n");
        }
        ImportExportViewModel page(&rig.scope);
        QSignalSpy field(&page, &ImportExportViewModel::fieldTextRequested);
        QSignalSpy through(&page, &ImportExportViewModel::importSucceeded);
        page.importFile(QUrl::fromLocalFile(latin));
        QCOMPARE(field.size(), 1);
        QCOMPARE(field.first().first().toString(), QString("1 Séance\n"));
        QVERIFY(through.wait());
        QCOMPARE(QByteArray::fromStdString(rig.server.requests().constLast().jsonBody().dump()),
                 QString(R"({"text":"1 Séance"})").toUtf8());
        QCOMPARE(page.encodingNote(), QString("Fichier lu en Windows-1252"));

        // A second file while an import runs, and an empty file: a message, nothing sent.
        rig.server.on("POST", "/api/v1/collection/import",
                      ScriptedReply::json({{"imported", 1}}).after(200ms));
        page.importText("1 Goldspan Dragon");
        QVERIFY(page.importing());
        MessageQueue::instance()->clear();
        field.clear();
        page.importFile(QUrl::fromLocalFile(latin));
        QCOMPARE(rig.message(), QString("Un import est déjà en cours"));
        QVERIFY(field.isEmpty());
        QVERIFY(through.wait());
        const QString empty = dir.filePath("vide.csv");
        {
            QFile file(empty);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(" \n\n");
        }
        MessageQueue::instance()->clear();
        page.importFile(QUrl::fromLocalFile(empty));
        QCOMPARE(rig.message(), QString("Ce fichier est vide"));

        MessageQueue::instance()->clear();
        page.importFile(QUrl::fromLocalFile(dir.filePath("absent.csv")));
        QCOMPARE(rig.message(), QString("Impossible de lire ce fichier"));
        MessageQueue::instance()->clear();
        page.importFile(QUrl::fromLocalFile(dir.filePath("image.png")));
        QVERIFY(rig.message().startsWith("Seuls les fichiers"));
        QCOMPARE(rig.count("POST", "/api/v1/collection/import"), 2);
    }

    // An import outlives the page that started it: its summary is there on return, and a failed
    // one gives its text back to the next page's field.
    void anImportOutlivesItsPage() {
        Rig rig;
        rig.server.on(
            "POST", "/api/v1/collection/import",
            ScriptedReply::json(
                {{"imported", 1}, {"skipped", {{{"raw", "1 Rien"}, {"reason", "Inconnue"}}}}})
                .after(200ms));
        {
            ImportExportViewModel page(&rig.scope);
            page.importText("1 Goldspan Dragon\n1 Rien");
            QVERIFY(page.importing());
        }
        QVERIFY(UiHarness::waitFor([&] { return !rig.job()->state().running; }));
        ImportExportViewModel back(&rig.scope);
        QCOMPARE(back.skippedHeading(), QString("Lignes ignorées (1)"));
        QCOMPARE(back.skipped().first().toMap().value("raw").toString(), QString("1 Rien"));

        rig.server.on("POST", "/api/v1/collection/import", ScriptedReply::json({}, 503));
        {
            ImportExportViewModel page(&rig.scope);
            page.importText("2 Séance");
        }
        QVERIFY(UiHarness::waitFor([&] { return !rig.job()->state().running; }));
        ImportExportViewModel again(&rig.scope);
        QSignalSpy field(&again, &ImportExportViewModel::fieldTextRequested);
        QVERIFY(field.wait());
        QCOMPARE(field.first().first().toString(), QString("2 Séance"));
        QVERIFY(again.skipped().isEmpty());
    }

    // The export's text for the dialog, then copied or saved as UTF-8.
    void exportCopyAndSave() {
        Rig rig;
        const QByteArray csv = "Name,Set\n\"Harald, King of Skemfar\",khm\nSéance,khm\n";
        rig.server.on("GET", "/api/v1/collection/export",
                      ScriptedReply::text(csv, "text/csv; charset=utf-8"));
        ImportExportViewModel page(&rig.scope);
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
        QCOMPARE(rig.server.requests().last().query, QByteArray("format=full"));
        page.exportCollection("text");
        QVERIFY(ready.wait());
        QCOMPARE(ready.last().at(1).toString(), QString("text"));
        QCOMPARE(rig.server.requests().last().query, QByteArray("format=text"));
        QVERIFY(page.proposedExportFile("text").fileName() == "lumora_liste.txt");
        QVERIFY(page.proposedExportFile("generic").fileName() == "lumora_collection_generique.csv");
        ready.clear();

        page.copyToClipboard(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTemporaryDir dir;
        const QString path = dir.filePath("lumora_collection.csv");
        page.saveToFile(QUrl::fromLocalFile(path), text);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), csv);

        rig.server.on("GET", "/api/v1/collection/export", ScriptedReply::json({}, 500));
        MessageQueue::instance()->clear();
        page.exportCollection();
        QVERIFY(UiHarness::waitFor([&] { return !page.exporting(); }));
        QVERIFY(rig.message().startsWith("Erreur : "));
        QCOMPARE(ready.size(), 0);
    }
};

QTEST_MAIN(TestImportExport)
#include "tst_import_export.moc"

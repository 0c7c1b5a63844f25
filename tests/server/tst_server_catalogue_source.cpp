// `--catalogue-source`: a server keeps its catalogue up to date by itself, from the card
// database's bulk-data listing (here the stand-in's, and a scripted one that records what it is
// asked), from a bulk file's address or from a file it watches. It asks with the version it last
// got, refuses an error page, abandons a stalled download and resumes it, and keeps answering from
// the catalogue it has meanwhile.
#include "support/api_client.h"
#include "support/catalogue_helpers.h"
#include "support/certificate_files.h"
#include "support/server_process.h"

#include <httplib.h>

#include <QtTest>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

using namespace lumora::test;

namespace {

json card(const std::string& id, const std::string& name) {
    return {{"object", "card"},
            {"id", id},
            {"oracle_id", "o-" + id},
            {"name", name},
            {"lang", "en"},
            {"set", "src"},
            {"set_name", "Source"},
            {"collector_number", "1"},
            {"rarity", "rare"},
            {"type_line", "Creature — Elf"},
            {"prices", {{"eur", "2.00"}}}};
}

// A card database on loopback whose answers the test writes; it records every request.
class ScriptedCardDatabase {
public:
    struct Seen {
        std::string path;
        std::string ifNoneMatch;
        std::string range;
    };
    std::function<void(const httplib::Request&, httplib::Response&)> listing;
    std::function<void(const httplib::Request&, httplib::Response&)> file;

    // Over TLS with the given certificate and key, or plain HTTP.
    explicit ScriptedCardDatabase(const QString& certificate = {}, const QString& key = {})
        : m_server(certificate.isEmpty()
                       ? std::make_unique<httplib::Server>()
                       : std::make_unique<httplib::SSLServer>(certificate.toUtf8().constData(),
                                                              key.toUtf8().constData()))
        , m_scheme(certificate.isEmpty() ? "http" : "https") {
        m_server->Get("/bulk-data",
                      [this](const httplib::Request& request, httplib::Response& response) {
                          record(request);
                          listing(request, response);
                      });
        m_server->Get("/default-cards.json",
                      [this](const httplib::Request& request, httplib::Response& response) {
                          record(request);
                          file(request, response);
                      });
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
    }
    ~ScriptedCardDatabase() {
        m_server->stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const {
        return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }
    std::vector<Seen> seen() {
        const std::lock_guard lock(m_lock);
        return m_seen;
    }
    int count(const std::string& path) {
        int n = 0;
        for (const Seen& each : seen())
            n += each.path == path;
        return n;
    }

private:
    void record(const httplib::Request& request) {
        const std::lock_guard lock(m_lock);
        m_seen.push_back({request.path, request.get_header_value("If-None-Match"),
                          request.get_header_value("Range")});
    }
    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_lock;
    std::vector<Seen> m_seen;
};

json listingOf(const std::string& uri, const std::string& updatedAt) {
    return {{"object", "list"},
            {"data",
             {{{"object", "bulk_data"},
               {"type", "default_cards"},
               {"updated_at", updatedAt},
               {"download_uri", uri},
               {"content_type", "application/json"}}}}};
}

} // namespace

class TestServerCatalogueSource : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A server on a fresh database whose catalogue comes from `source`, looked at every second.
    std::unique_ptr<ServerProcess> serverOn(const std::string& source, const QString& stateDir,
                                            const QStringList& more = {}) {
        return std::make_unique<ServerProcess>(
            QStringList{"--catalogue-source", QString::fromStdString(source),
                        "--catalogue-source-interval-s", "1", "--catalogue-source-dir", stateDir,
                        "--catalogue-poll-ms", "200"} +
            more);
    }
    static bool lists(ApiClient& api, const std::string& name) {
        return QTest::qWaitFor([&] { return !findCard(api, name).is_null(); }, 15000);
    }

private slots:
    void initTestCase() { LUMORA_SKIP_WITHOUT_STORE(); }

    // The whole path through the stand-in: its listing names its own "default cards" file, which
    // a second server fetches and refreshes from.
    void fromTheStandInsListing() {
        const QString extra = m_dir.filePath("extra.json");
        std::ofstream(extra.toStdString()) << json::array({card("sx-1", "Standin Only")}).dump();
        ServerProcess standIn({"--catalogue", extra});
        QVERIFY2(standIn.isRunning(), qPrintable(standIn.errorOutput()));
        const auto server =
            serverOn("http://127.0.0.1:" + std::to_string(standIn.port()) + "/carddb/bulk-data",
                     m_dir.filePath("standin-state"));
        QVERIFY2(server->isRunning(), qPrintable(server->errorOutput()));
        ApiClient api(server->port());
        QVERIFY(!api.registerUser("Sam", "sam@example.org").is_null());
        QVERIFY2(lists(api, "Standin Only"), qPrintable(server->errorOutput()));
    }

    // Asked again with the version it got, an unchanged listing costs one small answer; a
    // restart asks with it too; a newer listing brings its file.
    void asksWithTheVersionItHas() {
        ScriptedCardDatabase cardDb;
        std::atomic<int> version{1};
        cardDb.listing = [&](const httplib::Request& request, httplib::Response& response) {
            const std::string etag = "\"v" + std::to_string(version.load()) + "\"";
            if (request.get_header_value("If-None-Match") == etag) {
                response.status = 304;
                return;
            }
            response.set_header("ETag", etag);
            response.set_content(
                listingOf(cardDb.url("/default-cards.json"),
                          "2026-12-0" + std::to_string(version.load()) + "T09:00:00Z")
                    .dump(),
                "application/json");
        };
        cardDb.file = [&](const httplib::Request&, httplib::Response& response) {
            json cards = json::array({card("sv-1", "Versioned One")});
            if (version >= 2)
                cards.push_back(card("sv-2", "Versioned Two"));
            response.set_content(cards.dump(), "application/json");
        };
        const QString state = m_dir.filePath("versioned-state");
        auto server = serverOn(cardDb.url("/bulk-data"), state);
        QVERIFY2(server->isRunning(), qPrintable(server->errorOutput()));
        ApiClient api(server->port());
        QVERIFY(!api.registerUser("Vic", "vic@example.org").is_null());
        QVERIFY(lists(api, "Versioned One"));
        QVERIFY(QTest::qWaitFor([&] { return cardDb.count("/bulk-data") >= 3; }, 10000));
        QCOMPARE(cardDb.count("/default-cards.json"), 1);
        QCOMPARE(cardDb.seen().back().ifNoneMatch, "\"v1\"");
        const std::int64_t generation = api.get("/catalogue").body["generation"];

        server->restart();
        QVERIFY(server->isRunning());
        const int before = cardDb.count("/bulk-data");
        QVERIFY(QTest::qWaitFor([&] { return cardDb.count("/bulk-data") > before; }, 10000));
        QCOMPARE(cardDb.seen()[static_cast<std::size_t>(before)].ifNoneMatch, "\"v1\"");
        ApiClient again(server->port());
        again.setToken(api.token());
        QCOMPARE(again.get("/catalogue").body["generation"], generation);

        version = 2;
        QVERIFY(lists(again, "Versioned Two"));
        QCOMPARE(cardDb.count("/default-cards.json"), 2);
    }

    // An error page instead of the file, and a download that stops sending: neither changes the
    // catalogue, both are tried again; the stalled one resumes where it stopped.
    void refusesErrorPagesAndResumesStalledDownloads() {
        ScriptedCardDatabase cardDb;
        const std::string text =
            json::array({card("ss-1", "Stalled Then Resumed"), card("ss-2", "Second Half")}).dump();
        std::atomic<int> files{0};
        cardDb.listing = [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                listingOf(cardDb.url("/default-cards.json"), "2026-12-01T09:00:00Z").dump(),
                "application/json");
        };
        cardDb.file = [&](const httplib::Request& request, httplib::Response& response) {
            const int attempt = ++files;
            if (attempt == 1) {
                response.status = 200;
                response.set_content("<html><body>Service unavailable</body></html>", "text/html");
                return;
            }
            response.set_header("ETag", "\"file\"");
            const std::string range = request.get_header_value("Range");
            if (attempt == 2) {
                // Half the file, then nothing: the server gives up after its time-out.
                response.set_content_provider(
                    text.size(), "application/json",
                    [&text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (offset == 0)
                            sink.write(text.data(), text.size() / 2);
                        std::this_thread::sleep_for(std::chrono::seconds(3));
                        return false;
                    });
                return;
            }
            // The rest, from the byte asked (the library answers the Range itself).
            response.set_content(text, "application/json");
        };
        auto server = serverOn(cardDb.url("/bulk-data"), m_dir.filePath("stall-state"),
                               {"--catalogue-source-timeout-s", "1"});
        QVERIFY2(server->isRunning(), qPrintable(server->errorOutput()));
        ApiClient api(server->port());
        QVERIFY(!api.registerUser("Sol", "sol@example.org").is_null());
        const std::int64_t generation = api.get("/catalogue").body["generation"];
        QVERIFY(lists(api, "Second Half"));
        QCOMPARE(files.load(), 3);
        QCOMPARE(cardDb.seen().back().range, "bytes=" + std::to_string(text.size() / 2) + "-");
        QCOMPARE(api.get("/catalogue").body["generation"], generation + 1);
        const QString log = server->errorOutput();
        QVERIFY2(log.contains("sent an HTML page, not JSON"), qPrintable(log));
        QVERIFY2(log.contains("the download was abandoned"), qPrintable(log));
    }

    // A server asked to stop while a download hangs stops at once, as it always does.
    void stopsDuringADownload() {
        ScriptedCardDatabase cardDb;
        std::atomic<bool> release{false};
        std::atomic<bool> started{false};
        cardDb.listing = [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                listingOf(cardDb.url("/default-cards.json"), "2026-12-01T09:00:00Z").dump(),
                "application/json");
        };
        cardDb.file = [&](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                1000, "application/json", [&](std::size_t, std::size_t, httplib::DataSink& sink) {
                    sink.write("[", 1);
                    started = true;
                    while (!release)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return false;
                });
        };
        auto server = serverOn(cardDb.url("/bulk-data"), m_dir.filePath("stop-state"),
                               {"--catalogue-source-timeout-s", "600"});
        QVERIFY2(server->isRunning(), qPrintable(server->errorOutput()));
        QVERIFY(QTest::qWaitFor([&] { return started.load(); }, 10000));
        // Stopped, not killed: the harness kills a server that is still there after 5 s.
        server->stop();
        QVERIFY(server->exitedCleanly());
        release = true;
    }

    // Over TLS: with the authority that signed the card database's certificate trusted, the
    // catalogue comes; without it, the certificate is refused and nothing changes.
    void overTls() {
        QString error;
        const CertificateFiles tls = CertificateFiles::make(m_dir.path(), &error);
        QVERIFY2(!tls.authorityFile.isEmpty(), qPrintable(error));
        ScriptedCardDatabase cardDb(tls.certificateFile, tls.keyFile);
        cardDb.listing = [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                listingOf(cardDb.url("/default-cards.json"), "2026-12-01T09:00:00Z").dump(),
                "application/json");
        };
        cardDb.file = [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(json::array({card("st-1", "Over Tls")}).dump(),
                                 "application/json");
        };
        const auto untrusting = serverOn(cardDb.url("/bulk-data"), m_dir.filePath("tls-refused"));
        QVERIFY2(untrusting->isRunning(), qPrintable(untrusting->errorOutput()));
        QString log;
        QVERIFY(QTest::qWaitFor(
            [&] {
                log += untrusting->errorOutput();
                return log.contains("certificate verify failed");
            },
            10000));
        QCOMPARE(cardDb.count("/default-cards.json"), 0);

        const auto server = serverOn(cardDb.url("/bulk-data"), m_dir.filePath("tls-state"),
                                     {"--catalogue-source-ca", tls.authorityFile});
        QVERIFY2(server->isRunning(), qPrintable(server->errorOutput()));
        ApiClient api(server->port());
        QVERIFY(!api.registerUser("Tia", "tia@example.org").is_null());
        QVERIFY(lists(api, "Over Tls"));
    }

    // A watched file: each change is a refresh.
    void fromAWatchedFile() {
        const QString file = m_dir.filePath("watched.json");
        std::ofstream(file.toStdString()) << json::array({card("sw-1", "Watched One")}).dump();
        auto server = serverOn(file.toStdString(), m_dir.filePath("watched-state"));
        QVERIFY2(server->isRunning(), qPrintable(server->errorOutput()));
        ApiClient api(server->port());
        QVERIFY(!api.registerUser("Wil", "wil@example.org").is_null());
        QVERIFY(lists(api, "Watched One"));
        std::ofstream(file.toStdString(), std::ios::trunc)
            << json::array({card("sw-1", "Watched One"), card("sw-2", "Watched Two, longer")})
                   .dump();
        QVERIFY(lists(api, "Watched Two, longer"));
    }
};

QTEST_GUILESS_MAIN(TestServerCatalogueSource)
#include "tst_server_catalogue_source.moc"

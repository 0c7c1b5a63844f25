// labels: e2e;keyring
// A hosted deployment on one machine: two lumora-server instances on one database behind nginx
// with TLS from a throw-away authority, and the app signing in over HTTPS. Without the authority
// nothing is sent; with it, what one instance writes the other reads, and stopping an instance
// loses no request nginx can pass to the other.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/api/certificate_authorities.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/test_certificates.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// initTestCase skips the whole test when this path is not an executable file.
const QString kNginx = QStringLiteral("/usr/sbin/nginx");

// Listening without a port number lets the system choose a free one. The probe closes on return,
// which frees the port for nginx to bind.
int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// A file that cannot be opened reads as empty, just like an empty one; startNginx relies on this
// to report a missing configuration.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A plain request straight to one instance (loopback, so the bearer may go in clear): a GET, or
// an empty POST.
int statusFrom(const LocalServer& server, const QString& path, const QString& token,
               QByteArray* body = nullptr, bool post = false) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(server.apiUrl().toString() + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (post)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = post ? network.post(request, QByteArray()) : network.get(request);
    // Runs the event loop while waiting, for at most ten seconds. A timeout returns 0, and so does
    // a reply without an HTTP status, such as a refused connection; neither can be mistaken for a
    // real status.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) {
        reply->deleteLater();
        return 0;
    }
    if (body)
        *body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

// The slots run in the order they are declared and build on each other: the first needs the
// authority still untrusted, the second adds it and signs in, and the third reuses that trust, the
// stored session and the written data while it stops the servers. Moving or running one alone
// changes what it finds.
class TestHostingE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        if (!QFileInfo(kNginx).isExecutable())
            QSKIP("nginx is not installed (scripts/setup.sh --tests installs it)");
        QVERIFY(m_dir.isValid());
        QString error;
        m_files = TestCertificates::make(m_dir.path(), &error);
        QVERIFY2(!m_files.authorityFile.isEmpty(), qPrintable(error));

        // Chosen before the instances start, because the public URL they are given contains it.
        m_port = freePort();
        const QString publicUrl = QStringLiteral("https://127.0.0.1:%1").arg(m_port);
        const QStringList behindProxy = {"--trusted-proxy", "127.0.0.1", "--public-url", publicUrl};
        if (m_first.usePostgres())
            qInfo("Both instances on one PostgreSQL database (LUMORA_TEST_POSTGRES)");
        else
            qInfo("Both instances on one SQLite file (LUMORA_TEST_POSTGRES names no cluster)");
        // Only the first instance gets the demo account options. The second finds the account in
        // the shared database, so it starts after the first is up.
        QVERIFY2(
            m_first.start(15000,
                          behindProxy + QStringList{"--demo-email", LocalServer::demoEmail,
                                                    "--demo-password", LocalServer::demoPassword}),
            qPrintable(m_first.output()));
        m_second.useDatabase(m_first.databasePath());
        QVERIFY2(m_second.start(15000, behindProxy), qPrintable(m_second.output()));
        // Comes after both instances, since their ports are written into the nginx configuration.
        QVERIFY2(startNginx(), qPrintable(m_nginxError));
        // Set last, so a non-empty name tells cleanupTestCase that there may be keyring entries to
        // clear.
        m_service = freshKeyringService("lumora-test-hosting");
    }

    void cleanupTestCase() {
        // Both steps are guarded because initTestCase can stop before nginx was started or the
        // keyring name was chosen.
        if (m_nginx.state() != QProcess::NotRunning) {
            m_nginx.terminate();
            m_nginx.waitForFinished(5000);
        }
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    // The authority is not trusted yet: signing in fails with the certificate sentence, and
    // nginx logged no request at all, so no bearer ever left.
    void withoutTheAuthorityNothingIsSent() {
        AppRun run(apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        // A true result here does not mean the user is signed in: the attempt is expected to fail,
        // and its outcome is read from the error box below.
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY(UiHarness::waitFor([&] { return !run.errorBoxText().isEmpty(); }));
        QVERIFY2(run.errorBoxText().contains(u"certificat du serveur n'est pas reconnu"),
                 qPrintable(run.errorBoxText()));
        QVERIFY(run.screenshot("hosting-untrusted"));
        QVERIFY2(readFile(accessLog()).isEmpty(), readFile(accessLog()).constData());
    }

    // With the authority: the app signs in over HTTPS; a printing owned through nginx is seen
    // by both instances, one owned straight through either instance is seen by the other, and
    // nginx used both of them.
    void bothInstancesServeOneCollection() {
        // Has to come before the app connects. The trust outlasts this slot: the next one reaches
        // nginx over HTTPS without adding the authority again.
        QCOMPARE(trustCertificateAuthorities(m_files.authorityFile), 1);
        AppRun run(apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        QVERIFY2(run.load(), qPrintable(run.ui->errors()));
        QVERIFY(run.login(LocalServer::demoEmail, LocalServer::demoPassword));
        QVERIFY2(run.shows("homeScreen"), qPrintable(run.errorBoxText()));
        QVERIFY(run.screenshot("hosting-signed-in", 1500));

        auto client = run.container.read(apiClientProvider);
        const auto page = await(client->get(QStringLiteral("/cards"),
                                            {{QStringLiteral("search"), QStringLiteral("a")},
                                             {QStringLiteral("owned"), QStringLiteral("0")},
                                             {QStringLiteral("per_page"), QStringLiteral("100")}}));
        // Keeps single printings that are not owned yet, so that finding one in the collection
        // later can only come from the writes made here.
        QList<qint64> unowned;
        for (const auto& card : page.json()["data"])
            for (const auto& p : card["printings"])
                if (!p["owned"].get<bool>())
                    unowned.append(p["id"].get<qint64>());
        // Three are used up: one written through nginx, then one for each direction between the
        // instances.
        QVERIFY(unowned.size() >= 3);
        const qint64 printing = unowned.takeFirst();
        const auto owned =
            await(client->post(QStringLiteral("/collection/printings/%1").arg(printing)));
        QCOMPARE(owned.status(), 200);

        // The token the sign-in stored, reused to call each instance directly without nginx.
        // Getting it from one sign-in and using it on both also shows that they accept the same
        // session.
        m_token = *await(run.store->getToken());
        for (const LocalServer* server : {&m_first, &m_second}) {
            QByteArray body;
            QCOMPARE(statusFrom(*server, "/collection/recent", m_token, &body), 200);
            // The closing comma makes the match exact: for printing 12, the text "id":12, is not
            // found in "id":123, while a search without the comma would be.
            QVERIFY2(body.contains("\"id\":" + QByteArray::number(printing) + ","),
                     "the printing owned through nginx is missing on one instance");
        }
        // Runs twice with the roles swapped, so a write on either instance has to show up on the
        // other.
        for (const auto& [writer, reader] :
             {std::pair{&m_first, &m_second}, std::pair{&m_second, &m_first}}) {
            const qint64 added = unowned.takeFirst();
            QCOMPARE(statusFrom(*writer, QStringLiteral("/collection/printings/%1").arg(added),
                                m_token, nullptr, true),
                     200);
            QByteArray body;
            QCOMPARE(statusFrom(*reader, "/collection/recent", m_token, &body), 200);
            QVERIFY2(body.contains("\"id\":" + QByteArray::number(added) + ","),
                     "a printing owned through one instance is missing on the other");
        }
        // The log format set in startNginx ends each line with the address of the instance that
        // was asked, so each port must appear at least once.
        const QByteArray log = readFile(accessLog());
        for (const LocalServer* server : {&m_first, &m_second})
            QVERIFY2(log.contains("127.0.0.1:" + QByteArray::number(server->port())),
                     "nginx did not use both instances");
    }

    // One instance stops: every read through nginx is still answered (by the other one), and
    // nothing written before is lost.
    void anInstanceStoppingLosesNoRetriableRequest() {
        // Fails early when the previous slot did not get as far as signing in, since the session
        // and the owned printings below come from it.
        QVERIFY(!m_token.isEmpty());
        // The nginx configuration is left alone, so the stopped instance is still listed there and
        // nginx has to pass over it by itself.
        m_second.stop();
        AppRun run(apiUrl(), m_service, m_dir.filePath("prefs.ini"));
        // No login here: the keyring service and preferences file are those of the previous run,
        // and the stored session must lead straight to the home screen.
        QVERIFY(run.load());
        QVERIFY(run.shows("homeScreen"));
        auto client = run.container.read(apiClientProvider);
        // Repeated so that nginx has several occasions to pick the stopped instance. A positive
        // "owned" count shows that the earlier writes are still there.
        for (int i = 0; i < 10; ++i) {
            const auto answer = await(client->get(QStringLiteral("/cards/stats")));
            QCOMPARE(answer.status(), 200);
            QVERIFY(answer.json()["owned"].get<int>() > 0);
        }
        // The stop must not have sent the app back to the sign-in screen.
        QVERIFY(run.shows("homeScreen"));

        // With no instance left, a write gets nginx's JSON answer, which the app reads out.
        m_first.stop();
        try {
            await(client->post(QStringLiteral("/sub-collections"),
                               nlohmann::ordered_json{{"name", "Perdue"}}));
            QFAIL("a write with no instance up must fail");
        } catch (const ApiError& unavailable) {
            // status() is optional, so the expected value is given as an optional too. Both the
            // code and the sentence have to reach the caller through ApiError.
            QCOMPARE(unavailable.status(), std::optional<int>(503));
            QCOMPARE(unavailable.text(), QString("Le serveur est momentanément indisponible."));
        }
    }

private:
    QUrl apiUrl() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/api/v1").arg(m_port)); }
    // Must match the access_log path written in startNginx, which uses the same "nginx" directory.
    QString accessLog() const { return m_dir.filePath("nginx/access.log"); }

    // The configuration shipped for hosts, with this run's addresses and files put in.
    bool startNginx() {
        QByteArray site =
            readFile(QStringLiteral(LUMORA_SOURCE_DIR "/server/deploy/nginx/lumora.conf"));
        if (site.isEmpty()) {
            m_nginxError = "server/deploy/nginx/lumora.conf is missing";
            return false;
        }
        // These replacements match the shipped file's text exactly, and replace() does nothing
        // when the text is not found. A change to the listen line, instance addresses or
        // certificate paths in lumora.conf therefore has to be repeated here.
        site.replace("listen 443 ssl;", "listen 127.0.0.1:" + QByteArray::number(m_port) + " ssl;");
        site.replace("127.0.0.1:8081", "127.0.0.1:" + QByteArray::number(m_first.port()));
        site.replace("127.0.0.1:8082", "127.0.0.1:" + QByteArray::number(m_second.port()));
        site.replace("/etc/lumora/tls/lumora.pem", m_files.certificateFile.toUtf8());
        site.replace("/etc/lumora/tls/lumora.key", m_files.keyFile.toUtf8());

        // The pid file, logs and temporary directories all go under this directory, so the run
        // leaves a system-wide nginx untouched. It must exist before nginx starts.
        const QString prefix = m_dir.filePath("nginx");
        QDir().mkpath(prefix);
        QFile siteFile(prefix + "/lumora.conf");
        QFile main(prefix + "/nginx.conf");
        const QByteArray p = prefix.toUtf8();
        // "daemon off" keeps nginx as the process QProcess started, so terminate() in
        // cleanupTestCase reaches it. When run as root, nginx would hand its workers to an
        // unprivileged user, who cannot enter the private temporary directory; "user root"
        // prevents that. The log format has to be defined before the access_log line that names
        // it.
        const QByteArray mainText = "daemon off;\nworker_processes 1;\npid " + p +
                                    "/nginx.pid;\nerror_log " + p + "/error.log;\n" +
                                    (geteuid() == 0 ? "user root;\n" : "") +
                                    "events { worker_connections 256; }\nhttp {\n"
                                    "  log_format upstream '$request $status $upstream_addr';\n"
                                    "  access_log " +
                                    p +
                                    "/access.log upstream;\n"
                                    "  client_body_temp_path " +
                                    p + "/body;\n  proxy_temp_path " + p +
                                    "/proxy;\n"
                                    "  fastcgi_temp_path " +
                                    p + "/fastcgi;\n  uwsgi_temp_path " + p +
                                    "/uwsgi;\n"
                                    "  scgi_temp_path " +
                                    p + "/scgi;\n  include " + p + "/lumora.conf;\n}\n";
        if (!siteFile.open(QIODevice::WriteOnly) || siteFile.write(site) < 0 ||
            !main.open(QIODevice::WriteOnly) || main.write(mainText) < 0) {
            m_nginxError = "cannot write the nginx configuration";
            return false;
        }
        // Closing flushes the buffered text to disk; nginx could otherwise read incomplete files.
        siteFile.close();
        main.close();
        QFile::remove(accessLog());
        m_nginx.setProcessChannelMode(QProcess::MergedChannels);
        // The -e option covers messages nginx writes before it has read error_log from the
        // configuration.
        m_nginx.start(kNginx,
                      {"-p", prefix, "-c", prefix + "/nginx.conf", "-e", prefix + "/error.log"});
        // Only tells that the process was launched. A rejected configuration shows up later, as a
        // port that never opens.
        if (!m_nginx.waitForStarted(5000)) {
            m_nginxError = m_nginx.errorString();
            return false;
        }
        // Ready once the TLS port accepts connections.
        const bool up = QTest::qWaitFor(
            [&] {
                // A bare TCP connection sends no HTTP request, so the access log stays empty for
                // withoutTheAuthorityNothingIsSent.
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
                return probe.waitForConnected(200);
            },
            10000);
        // Joins what nginx printed with its error log, since the reason for a failed start can be
        // in either.
        if (!up)
            m_nginxError = QString::fromUtf8(m_nginx.readAll() + readFile(prefix + "/error.log"));
        return up;
    }

    // Declared first and so destroyed last: the directory is removed only after the nginx process
    // object that uses its files is gone.
    QTemporaryDir m_dir;
    TestCertificates m_files;
    LocalServer m_first;
    LocalServer m_second;
    QProcess m_nginx;
    QString m_nginxError;
    QString m_service;
    // Filled by bothInstancesServeOneCollection and checked by the slot after it.
    QString m_token;
    int m_port = 0;
};

// Uses a full application, not the guiless one, because the app's interface is loaded and captured
// in screenshots.
QTEST_MAIN(TestHostingE2e)
#include "tst_hosting_e2e.moc"

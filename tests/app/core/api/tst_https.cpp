// The backend over HTTPS with an authority of its own: refused (and no bearer sent) until the
// authority is trusted, then verified like any other. Trust is process-wide, so the refusals
// run first.
#include "core/api/api_client.h"
#include "core/api/certificate_authorities.h"
#include "features/auth/data/auth_repository.h"
#include "support/await_failure.h"
#include "support/scripted_http_server.h"
#include "support/scripted_token_store.h"
#include "support/test_certificates.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

class TestHttps : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QString error;
        m_files = TestCertificates::make(m_dir.path(), &error);
        QVERIFY2(!m_files.authorityFile.isEmpty(), qPrintable(error));
        m_server = std::make_unique<ScriptedHttpServer>(m_files.serverConfiguration());
        m_server->on("GET", "/api/v1/auth/me",
                     ScriptedReply::json({{"id", 1}, {"name", "Ana"}, {"email", "a@b.fr"}}));
        m_store = std::make_shared<ScriptedTokenStore>(QStringLiteral("secret-token"), 300ms);
    }

    // Without the authority the handshake fails: a certificate error, and the server never
    // received a request, so the bearer never left.
    void anUnknownAuthorityIsRefusedBeforeAnyRequest() {
        ApiClient client(ApiConfig{m_server->url(), 3s, 3s}, m_store);
        const auto error = awaitFailure<ApiError>(client.get(QStringLiteral("/auth/me")));
        QCOMPARE(error.kind(), ApiError::Kind::BadCertificate);
        QVERIFY2(!error.text().contains(u"secret-token"), qPrintable(error.text()));
        QVERIFY(m_server->requests().isEmpty());
    }

    // Signing in says what is wrong and what to do, in French.
    void signingInExplainsTheRefusal() {
        auto client = std::make_shared<ApiClient>(ApiConfig{m_server->url(), 3s, 3s}, m_store);
        AuthRepository repository(client, nullptr);
        const auto error = awaitFailure<TextError>(
            repository.login(QStringLiteral("a@b.fr"), QStringLiteral("motdepasse1")));
        QVERIFY2(error.text().contains(u"certificat du serveur n'est pas reconnu") &&
                     error.text().contains(u"--ca-file"),
                 qPrintable(error.text()));
        QVERIFY(m_server->requests().isEmpty());
    }

    void unusableAuthorityFilesAreReported_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QByteArray() << false << "illisible";
        QTest::newRow("not a certificate") << QByteArray("bonjour\n") << true << "Aucun certificat";
        QTest::newRow("a key, no certificate")
            << QByteArray("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n") << true
            << "Aucun certificat";
    }
    void unusableAuthorityFilesAreReported() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        QFETCH(QString, expected);
        const QString path = m_dir.filePath(QStringLiteral("authorities.pem"));
        QFile::remove(path);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        try {
            trustCertificateAuthorities(path);
            QFAIL("the file was accepted");
        } catch (const Error& error) {
            QVERIFY2(error.text().contains(expected) && error.text().contains(path),
                     qPrintable(error.text()));
        }
    }

    // Once trusted, the same server is verified and answered, with the bearer.
    void aTrustedAuthorityIsVerified() {
        QCOMPARE(trustCertificateAuthorities(m_files.authorityFile), 1);
        ApiClient client(ApiConfig{m_server->url(), 3s, 3s}, m_store);
        const ApiResponse response = test::await(client.get(QStringLiteral("/auth/me")));
        QCOMPARE(response.status(), 200);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests().front().header("Authorization"),
                 std::optional<QByteArray>("Bearer secret-token"));
    }

private:
    QTemporaryDir m_dir;
    TestCertificates m_files;
    std::unique_ptr<ScriptedHttpServer> m_server;
    std::shared_ptr<ScriptedTokenStore> m_store;
};

QTEST_GUILESS_MAIN(TestHttps)
#include "tst_https.moc"

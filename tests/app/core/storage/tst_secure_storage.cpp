// labels: keyring
#include "core/storage/secure_storage_service.h"
#include "support/await_task.h"

#include <QCoroSignal>
#include <QTest>
#include <qt6keychain/keychain.h>

using namespace lumora;

namespace {

// Writes an entry of the same service that the app itself never writes, straight through
// QtKeychain, to check that clearAll sweeps the whole service.
bool writeForeignEntry(const QString& service, const QString& key) {
    QKeychain::WritePasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(QStringLiteral("left over"));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}

std::optional<QString> readEntry(const QString& service, const QString& key) {
    QKeychain::ReadPasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

// The keyring's reads replaced: the first `silent` reads never answer, later ones give "tok".
class SilentKeyring : public SecureStorageService {
public:
    explicit SilentKeyring(int silent)
        : SecureStorageService(QStringLiteral("lumora-test-silent"), std::chrono::seconds(3))
        , m_silent(silent) {}
    int reads = 0;

protected:
    QCoro::Task<std::optional<QString>> readFromKeychain() override {
        if (++reads <= m_silent) {
            co_await qCoro(&m_never, &QTimer::timeout);
            co_return std::nullopt;
        }
        co_return QStringLiteral("tok");
    }

private:
    int m_silent;
    QTimer m_never;
};

} // namespace

// Runs against the real keyring of the session (gnome-keyring in tests, unlocked by the test
// script), under a service name of its own so that it never touches a user's entries.
class TestSecureStorage : public QObject {
    Q_OBJECT

    const QString service =
        QStringLiteral("lumora-test-%1").arg(QCoreApplication::applicationPid());

private slots:
    // A read left unanswered is asked again; an answered one is not; a keyring that never answers
    // runs into the time-out after a bounded number of reads.
    void anUnansweredReadIsAskedAgain() {
        SilentKeyring answering(0);
        QCOMPARE(lumora::test::await(answering.getToken()), std::optional<QString>("tok"));
        QTest::qWait(int(SecureStorageService::readRetryAfter.count()) + 200);
        QCOMPARE(answering.reads, 1);

        SilentKeyring onceSilent(1);
        QCOMPARE(lumora::test::await(onceSilent.getToken()), std::optional<QString>("tok"));
        QCOMPARE(onceSilent.reads, 2);

        SilentKeyring silent(1000);
        bool timedOut = false;
        try {
            lumora::test::await(silent.getToken());
        } catch (const SecureStorageError&) {
            timedOut = true;
        }
        QVERIFY(timedOut);
        const int bounded = silent.reads;
        QVERIFY2(bounded > 2 && bounded <= 5, qPrintable(QString::number(bounded)));
        QTest::qWait(2 * int(SecureStorageService::readRetryAfter.count()));
        QCOMPARE(silent.reads, bounded);
    }

    void tokenRoundTripAndClearAll() {
        SecureStorageService store(service);
        QCOMPARE(test::await(store.getToken()), std::nullopt);

        test::await(store.saveToken(QStringLiteral("first")));
        test::await(store.saveToken(QStringLiteral("second token")));
        QCOMPARE(test::await(store.getToken()), std::optional<QString>("second token"));

        QVERIFY(writeForeignEntry(service, QStringLiteral("legacy_refresh_token")));
        QVERIFY(readEntry(service, QStringLiteral("legacy_refresh_token")).has_value());

        test::await(store.clearAll());
        QCOMPARE(test::await(store.getToken()), std::nullopt);
        QCOMPARE(readEntry(service, QStringLiteral("legacy_refresh_token")), std::nullopt);
    }

    void anEmptyTokenIsStillAToken() {
        SecureStorageService store(service);
        test::await(store.saveToken(QString()));
        const auto token = test::await(store.getToken());
        QVERIFY(token.has_value());
        QVERIFY(token->isEmpty());
        test::await(store.clearAll());
    }

    void anotherServiceIsLeftAlone() {
        const QString other = service + QStringLiteral("-other");
        QVERIFY(writeForeignEntry(other, QStringLiteral("auth_token")));
        SecureStorageService store(service);
        test::await(store.saveToken(QStringLiteral("mine")));
        test::await(store.clearAll());
        QCOMPARE(readEntry(other, QStringLiteral("auth_token")),
                 std::optional<QString>("left over"));
        test::await(SecureStorageService(other).clearAll());
    }
};

QTEST_GUILESS_MAIN(TestSecureStorage)
#include "tst_secure_storage.moc"

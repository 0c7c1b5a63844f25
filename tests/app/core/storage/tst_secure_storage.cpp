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

} // namespace

// Runs against the real keyring of the session (gnome-keyring in tests, unlocked by the test
// script), under a service name of its own so that it never touches a user's entries.
class TestSecureStorage : public QObject {
    Q_OBJECT

    const QString service =
        QStringLiteral("lumora-test-%1").arg(QCoreApplication::applicationPid());

private slots:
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

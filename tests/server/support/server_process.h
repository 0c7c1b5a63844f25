#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace lumora::test {

class PostgresTestDatabase;

// One lumora-server on a fresh database and a free loopback port, stopped when the object goes.
// Extra catalogue files and settings are passed through. The store is the one LUMORA_TEST_STORE
// names: an SQLite file in a temporary directory, or with `postgres` a database of its own in the
// cluster of LUMORA_TEST_POSTGRES (copied from one with the test catalogue already loaded, unless
// the test brings a catalogue of its own), dropped when the object goes.
class ServerProcess {
public:
    // On a fresh database, or on `database` when given (a second instance on the same one).
    explicit ServerProcess(const QStringList& extraArguments = {}, const QString& database = {});
    ~ServerProcess();

    // Whether the tests run on PostgreSQL, and why they cannot (empty when they can).
    static bool onPostgres();
    static QString skipReason();

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    qint64 processId() const;
    // Stops the server (as SIGTERM does), or starts it again on the same database.
    void stop();
    void restart();
    // After stop(): whether the server ended by itself, with exit code 0 (not killed).
    bool exitedCleanly() const;
    // What --db is given: the SQLite file, or the PostgreSQL database's URI.
    QString databasePath() const {
        return m_database.isEmpty() ? m_dir.filePath("lumora.sqlite") : m_database;
    }
    QString tempPath(const QString& name) const { return m_dir.filePath(name); }
    QString errorOutput() const;

    // The demo catalogue plus the test cards of the import samples.
    static QStringList testCatalogue();

private:
    void start();

    QTemporaryDir m_dir;
    // Declared before the process, so it is dropped only once the server has gone.
    std::unique_ptr<PostgresTestDatabase> m_postgres;
    QString m_database;
    QString m_setupError;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// First thing in initTestCase: skips the whole test case when the store it is to run on is not at
// hand (a skipped case passes).
#define LUMORA_SKIP_WITHOUT_STORE()                                                                \
    do {                                                                                           \
        if (const QString reason = ::lumora::test::ServerProcess::skipReason(); !reason.isEmpty()) \
            QSKIP(qPrintable(reason));                                                             \
    } while (false)

// Runs lumora-server once as a command (for example import-deck) and returns its exit code.
int runServerCommand(const QStringList& arguments, const QByteArray& input, QByteArray* output);

} // namespace lumora::test

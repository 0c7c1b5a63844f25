#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace lumora::test {

// One lumora-server on a fresh database in a temporary directory and a free loopback port,
// stopped when the object goes. Extra catalogue files and settings are passed through.
class ServerProcess {
public:
    // On a fresh database, or on `database` when given (a second instance on the same file).
    explicit ServerProcess(const QStringList& extraArguments = {}, const QString& database = {});
    ~ServerProcess();

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    qint64 processId() const;
    // Stops the server (as SIGTERM does), or starts it again on the same database.
    void stop();
    void restart();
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
    QString m_database;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// Runs lumora-server once as a command (for example import-deck) and returns its exit code.
int runServerCommand(const QStringList& arguments, const QByteArray& input, QByteArray* output);

} // namespace lumora::test

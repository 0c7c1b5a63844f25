#include "support/postgres_test_database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace lumora::test {
namespace {

QString psqlProgram() {
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (!onPath.isEmpty())
        return onPath;
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& version : versions) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(version);
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QStringLiteral("psql");
}

// One statement through psql on the cluster's maintenance database (CREATE and DROP DATABASE
// cannot run inside a transaction, so one statement a call). Its output unaligned, without
// headers, in `output`.
bool runSql(const QString& sql, QString* error, QString* output = nullptr) {
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    psql.setProcessEnvironment(environment);
    psql.start(psqlProgram(), {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-d",
                               PostgresTestDatabase::clusterUri(), "-c", sql});
    const bool finished = psql.waitForStarted(10000) && psql.waitForFinished(60000);
    if (!finished)
        psql.kill();
    if (!finished || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0) {
        if (error)
            *error =
                QStringLiteral("psql %1: %2%3")
                    .arg(sql, psql.errorString(), QString::fromUtf8(psql.readAllStandardError()));
        return false;
    }
    if (output)
        *output = QString::fromUtf8(psql.readAllStandardOutput()).trimmed();
    return true;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString hashOf(const QByteArray& bytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
}

// The template's name: a new server build or other arguments make another template, so a
// cluster that outlives a run never hands out a schema or a catalogue of an older build.
QString templateName(const QString& server, const QStringList& arguments) {
    const QFileInfo program(server);
    QByteArray key = program.absoluteFilePath().toUtf8() + '\0' +
                     QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + '\0' +
                     QByteArray::number(program.size());
    for (const QString& argument : arguments)
        key += '\0' + argument.toUtf8();
    return QStringLiteral("lumora_template_") + hashOf(key);
}

// Held while a template is made, across test processes. One file serves every cluster: they wait
// for each other only then, and no file is left behind per cluster.
class TemplateLock {
public:
    TemplateLock() {
        const QString path = QDir::temp().filePath(QStringLiteral("lumora-postgres-template.lock"));
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~TemplateLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TemplateLock(const TemplateLock&) = delete;
    TemplateLock& operator=(const TemplateLock&) = delete;

private:
    int m_fd = -1;
};

// Runs `server` once on the database `name` until it listens: by then it has created the schema
// and loaded its catalogue. It is stopped before returning, so nothing stays connected.
bool loadWithServer(const QString& server, const QStringList& arguments, const QString& name,
                    QString* error) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const QString uri = PostgresTestDatabase::uriFor(PostgresTestDatabase::clusterUri(), name);
    process.start(server, QStringList{"--port", "0", "--db", uri} + arguments);
    if (!process.waitForStarted(10000)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(server, process.errorString());
        return false;
    }
    QByteArray seen;
    bool listening = false;
    QDeadlineTimer deadline(90000);
    while (!listening && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        seen += process.readAll();
        listening = seen.contains("listening on ");
    }
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    if (!listening && error)
        *error = QStringLiteral("the server did not come up on the template database %1: %2")
                     .arg(name, QString::fromUtf8(seen + process.readAll()));
    return listening;
}

bool templateExists(const QString& name, QString* error, bool* exists) {
    QString found;
    if (!runSql(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(name),
                error, &found))
        return false;
    *exists = found == QLatin1String("1");
    return true;
}

bool ensureTemplate(const QString& server, const QStringList& arguments, const QString& name,
                    QString* error) {
    // A template is there only once complete (see below), so only its absence needs the lock.
    bool exists = false;
    if (!templateExists(name, error, &exists))
        return false;
    if (exists)
        return true;
    TemplateLock lock;
    if (!templateExists(name, error, &exists))
        return false;
    if (exists)
        return true;
    // Built under another name and renamed once complete: a run stopped half-way leaves no
    // template that looks ready.
    const QString building = name + QStringLiteral("_b");
    return runSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(building)),
                  error) &&
           runSql(QStringLiteral("CREATE DATABASE %1").arg(quoted(building)), error) &&
           loadWithServer(server, arguments, building, error) &&
           runSql(
               QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(building), quoted(name)),
               error);
}

} // namespace

QString PostgresTestDatabase::clusterUri() {
    return qEnvironmentVariable("LUMORA_TEST_POSTGRES");
}

QString PostgresTestDatabase::uriFor(const QString& uri, const QString& name) {
    const qsizetype query = uri.indexOf(QLatin1Char('?'));
    const QString base = query < 0 ? uri : uri.left(query);
    const QString options = query < 0 ? QString() : uri.mid(query);
    const qsizetype authority = base.indexOf(QLatin1String("://"));
    const qsizetype path = base.indexOf(QLatin1Char('/'), authority < 0 ? 0 : authority + 3);
    return (path < 0 ? base : base.left(path)) + QLatin1Char('/') + name + options;
}

std::unique_ptr<PostgresTestDatabase>
PostgresTestDatabase::fromTemplate(const QString& server, const QStringList& arguments,
                                   QString* error) {
    const QString source = templateName(server, arguments);
    if (!ensureTemplate(server, arguments, source, error))
        return nullptr;
    return create(source, error);
}

std::unique_ptr<PostgresTestDatabase> PostgresTestDatabase::empty(QString* error) {
    return create({}, error);
}

std::unique_ptr<PostgresTestDatabase> PostgresTestDatabase::create(const QString& templateName,
                                                                   QString* error) {
    if (clusterUri().isEmpty()) {
        if (error)
            *error = QStringLiteral("LUMORA_TEST_POSTGRES names no cluster");
        return nullptr;
    }
    static std::atomic<int> count = 0;
    const QString name = QStringLiteral("lumora_t_%1_%2_%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++count)
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    QString statement = QStringLiteral("CREATE DATABASE %1").arg(quoted(name));
    if (!templateName.isEmpty())
        statement += QStringLiteral(" TEMPLATE %1").arg(quoted(templateName));
    if (!runSql(statement, error))
        return nullptr;
    return std::unique_ptr<PostgresTestDatabase>(new PostgresTestDatabase(name));
}

PostgresTestDatabase::~PostgresTestDatabase() {
    // Best effort: the cluster is thrown away after the run anyway.
    QString error;
    if (!runSql(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(m_name)),
                &error))
        qWarning("%s", qPrintable(error));
}

} // namespace lumora::test

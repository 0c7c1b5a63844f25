/*
 * Starts a server as a child process on its own store and tells the tests which port it took. The
 * constructor settles the database, builds the argument list once and calls start(), which reads
 * the server's standard output until it names its address. Nothing here throws: a failed setup or
 * start leaves m_port at 0, which isRunning() reports as false, and errorOutput() then gives the
 * reason at hand. runServerCommand() shares none of this state and runs the same program once to
 * its end.
 */
#include "support/server_process.h"

#include "support/postgres_test_database.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <csignal>
#include <sys/prctl.h>

namespace lumora::test {

QStringList ServerProcess::testCatalogue() {
    return {"--catalogue", LUMORA_CATALOGUE_DIR, "--catalogue",
            QStringLiteral(LUMORA_SERVER_FIXTURES) + "/extra-cards.json"};
}

bool ServerProcess::onPostgres() {
    return qEnvironmentVariable("LUMORA_TEST_STORE") == QLatin1String("postgres");
}

QString ServerProcess::skipReason() {
    if (onPostgres() && PostgresTestDatabase::clusterUri().isEmpty())
        return QStringLiteral("no PostgreSQL cluster to run on: LUMORA_TEST_POSTGRES is not set "
                              "(scripts/test.sh starts one)");
    return {};
}

ServerProcess::ServerProcess(const QStringList& extraArguments, const QString& database)
    : m_database(database)
    , m_process(std::make_unique<QProcess>()) {
    if (m_database.isEmpty() && onPostgres()) {
        // The server loads a catalogue only into an empty database: a test that brings its own
        // starts from one.
        m_postgres = extraArguments.contains("--catalogue")
                         ? PostgresTestDatabase::empty(&m_setupError)
                         : PostgresTestDatabase::fromTemplate(LUMORA_SERVER_BIN, testCatalogue(),
                                                              &m_setupError);
        // The process exists but has not been started, so stop() in the destructor finds nothing
        // to end.
        if (!m_postgres)
            return;
        m_database = m_postgres->uri();
    }
    // Port 0 lets the system choose a free port, so servers can run side by side; start() learns
    // the number from the output.
    QStringList arguments = {"--port", "0", "--db", databasePath(), "--threads", "4"};
    arguments += testCatalogue();
    // The suites register dozens of accounts a minute from one address; the throttle's own
    // tests ask for a small allowance.
    if (!extraArguments.contains("--login-attempts-per-minute"))
        arguments += {"--login-attempts-per-minute", "100000"};
    arguments += extraArguments;
    m_process->setProgram(LUMORA_SERVER_BIN);
    m_process->setArguments(arguments);
    // A test that crashes must not leave its server behind.
    m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    start();
}

void ServerProcess::start() {
    m_port = 0;
    m_process->start();
    if (!m_process->waitForStarted(10000))
        return;
    static const QRegularExpression ready(R"(listening on http://127\.0\.0\.1:(\d+))");
    QByteArray seen;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_process->state() == QProcess::Running) {
        // Waiting in slices of 200 ms lets the loop look again at the deadline and at whether the
        // server still runs.
        m_process->waitForReadyRead(200);
        seen += m_process->readAllStandardOutput();
        const auto match = ready.match(QString::fromUtf8(seen));
        if (match.hasMatch()) {
            m_port = match.captured(1).toInt();
            return;
        }
    }
}

void ServerProcess::stop() {
    // The process state is asked, not m_port, so a server that never announced its port is ended
    // too.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_port = 0;
}

bool ServerProcess::exitedCleanly() const {
    return m_process->state() == QProcess::NotRunning &&
           m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

void ServerProcess::restart() {
    stop();
    // The arguments still say port 0, so the port can differ after a restart: read port() again.
    start();
}

ServerProcess::~ServerProcess() {
    stop();
}

qint64 ServerProcess::processId() const {
    return m_process ? m_process->processId() : 0;
}

QString ServerProcess::errorOutput() const {
    // No server was started when its database could not be made.
    if (!m_setupError.isEmpty())
        return m_setupError;
    // Reading empties the buffer, so a second call returns only what came since.
    return QString::fromUtf8(m_process->readAllStandardError());
}

int runServerCommand(const QStringList& arguments, const QByteArray& input, QByteArray* output) {
    QProcess process;
    process.start(LUMORA_SERVER_BIN, arguments);
    if (!process.waitForStarted(10000))
        return -1;
    process.write(input);
    // Ends the command's standard input; one that reads to the end would otherwise wait until the
    // 30 s run out.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput() + process.readAllStandardError();
    return process.exitCode();
}

} // namespace lumora::test

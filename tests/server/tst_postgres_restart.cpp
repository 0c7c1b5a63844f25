// The server on a PostgreSQL cluster of the test's own that restarts under load, fast and
// immediate: while it is away every request answers 503 with Retry-After (never 500), the
// server's sessions are opened again once it is back, and every write that was acknowledged is
// still there. Skipped when PostgreSQL is not installed.
#include "support/api_client.h"
#include "support/server_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <map>
#include <mutex>
#include <pwd.h>
#include <set>
#include <thread>
#include <unistd.h>

using namespace lumora::test;

namespace {

// The tools are run by full path from this one directory, so a PostgreSQL kept elsewhere counts as
// not installed and the test is skipped.
const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin");

// A cluster reachable only through a socket in a private directory, gone with the object.
class OwnCluster {
public:
    // The body runs before m_dir is destroyed, so the server is stopped while its data directory
    // still exists. If the fast stop fails or takes over 30 seconds, an immediate one follows.
    ~OwnCluster() {
        if (m_started && !pgCtl({"stop", "-m", "fast", "-t", "30"}))
            pgCtl({"stop", "-m", "immediate"});
    }

    // Returns an empty string on success and otherwise the reason, with the output of initdb or
    // the end of the server's log.
    QString start() {
        if (!m_dir.isValid())
            return "no temporary directory";
        // PostgreSQL refuses to run as root: there the cluster belongs to the postgres user.
        if (geteuid() == 0) {
            // The temporary directory was made by root for root alone, so initdb, run as postgres,
            // could not write in it without the change of owner.
            const passwd* owner = getpwnam("postgres");
            if (!owner ||
                chown(m_dir.path().toUtf8().constData(), owner->pw_uid, owner->pw_gid) != 0)
                return "cannot give the cluster's directory to the postgres user";
        }
        QString output;
        // Connections need no password (-A trust), which is why uri() carries none. -N skips the
        // wait for the disk.
        if (!run(kBin + "/initdb",
                 {"-D", data(), "-U", "postgres", "-A", "trust", "-E", "UTF8", "--locale=C.UTF-8",
                  "-N"},
                 &output))
            return "initdb: " + output;
        // -w returns only once the server is up. m_started stays false when this fails, and the
        // destructor then has nothing to stop.
        m_started = pgCtl({"start", "-w", "-l", m_dir.filePath("server.log"), "-o", options()});
        return m_started ? QString() : "pg_ctl start: " + log();
    }

    // Stops the cluster the way `mode` says and starts it again, waiting until it takes
    // connections.
    bool restart(const QString& mode) {
        // Takes the same options as start(), so the cluster comes back on the socket that uri()
        // names and the server under test can reconnect without being told anything. "fast" ends
        // the sessions and shuts down cleanly; "immediate" aborts, and the next start goes through
        // crash recovery.
        return pgCtl({"restart", "-w", "-m", mode, "-t", "60", "-l", m_dir.filePath("server.log"),
                      "-o", options()});
    }

    // A host that is a directory path makes the client library use the Unix socket in it; the port
    // then only selects the socket's file name.
    QString uri() const {
        return "postgresql:///postgres?host=" + m_dir.path() + "&port=5432&user=postgres";
    }
    // Gives the last 2000 bytes at most, or an empty string when the log cannot be opened.
    QString log() const {
        QFile file(m_dir.filePath("server.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(2000))
                                              : QString();
    }

private:
    QString data() const { return m_dir.filePath("data"); }
    QString options() const {
        // With no listen address there is no TCP port to clash with another cluster on 5432.
        // Turning fsync off does not weaken the test: what the server has written stays in the
        // system's cache when its processes are killed, and only a crash of the machine would lose
        // it.
        return "-c listen_addresses='' -k " + m_dir.path() +
               " -p 5432 -c fsync=off -c full_page_writes=off";
    }
    // The action must come first: {"stop", "-m", "fast"} becomes {"stop", "-D", data, "-m",
    // "fast"}.
    bool pgCtl(QStringList arguments) {
        arguments.insert(1, "-D");
        arguments.insert(2, data());
        return run(kBin + "/pg_ctl", arguments, nullptr);
    }
    static bool run(const QString& program, const QStringList& arguments, QString* output) {
        QProcess process;
        // The postgres user may have no right to enter the directory the test was launched from.
        process.setWorkingDirectory("/");
        if (geteuid() == 0) {
            // The "--" ends runuser's own options, so that flags such as -D reach the program.
            process.setProgram("runuser");
            process.setArguments(QStringList{"-u", "postgres", "--", program} + arguments);
        } else {
            process.setProgram(program);
            process.setArguments(arguments);
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
        // Two minutes exceed the 60 and 30 seconds given to pg_ctl, so its own time limit is met
        // first. A program that cannot be started also ends up as false here.
        const bool done = process.waitForFinished(120000);
        if (output)
            *output = QString::fromUtf8(process.readAll());
        return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    bool m_started = false;
};

// What the clients saw while the cluster went away and came back.
struct Tally {
    // Guards the containers below. The counter is atomic instead, because the main thread polls it
    // while the clients run.
    std::mutex mutex;
    std::map<int, int> statuses;
    std::vector<std::string> unexpected;
    std::set<std::string> acknowledged; // names of the goals answered 201
    std::atomic<int> sinceLastRestart{0};

    // Takes the mutex itself, so a caller must not hold it already. A 503 without Retry-After or
    // without a message is counted under 503 and is also kept as unexpected; only the first ten
    // such answers are kept.
    void record(const std::string& what, const Answer& answer) {
        std::lock_guard lock(mutex);
        ++statuses[answer.status];
        const bool ok = answer.status >= 200 && answer.status < 300;
        const bool unavailable = answer.status == 503 && !answer.retryAfter.empty() &&
                                 answer.body.is_object() && answer.body.contains("message");
        if (ok)
            ++sinceLastRestart;
        else if (!unavailable && unexpected.size() < 10)
            unexpected.push_back(what + ": " + std::to_string(answer.status) + " " + answer.text);
    }
};

} // namespace

class TestPostgresRestart : public QObject {
    Q_OBJECT

private slots:
    // Six clients send requests without pause while the main thread restarts the cluster three
    // times; the tally they fill is judged after they have stopped.
    void aRestartUnderLoadAnswers503AndLosesNothing() {
        if (!QFileInfo::exists(kBin + "/initdb"))
            QSKIP("PostgreSQL 15 is not installed");
        OwnCluster cluster;
        const QString started = cluster.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        ServerProcess server({"--db-connections", "6"}, cluster.uri());
        QVERIFY2(server.isRunning(), qPrintable(server.errorOutput()));
        ApiClient owner(server.port());
        const json user = owner.registerUser("Relance", "relance@example.org");
        QVERIFY(!user.is_null());

        Tally tally;
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (int worker = 0; worker < 6; ++worker) {
            clients.emplace_back([&, worker] {
                ApiClient api(server.port());
                api.setToken(owner.token());
                api.setTimeout(20);
                for (int round = 0; !stop; ++round) {
                    // Workers 0, 2 and 4 write and the others read. Worker and round make each
                    // name unique, as in "But 2-17", so a stored goal can be traced to one
                    // request.
                    if (worker % 2 == 0) {
                        const std::string name =
                            "But " + std::to_string(worker) + "-" + std::to_string(round);
                        const Answer answer = api.post("/goals", {{"name", name}});
                        tally.record("POST /goals", answer);
                        if (answer.status == 201) {
                            std::lock_guard lock(tally.mutex);
                            // Noted only after a 201. A goal stored just before the connection
                            // broke may have been answered 503, and its presence later is not held
                            // against the server.
                            tally.acknowledged.insert(name);
                        }
                    } else {
                        tally.record("GET /cards",
                                     api.get("/cards", {{"search", "dragon"}, {"per_page", "5"}}));
                        tally.record("GET /goals", api.get("/goals"));
                    }
                }
            });
        }
        // Each restart comes once the clients are being answered again.
        const auto answeredAgain = [&] {
            // Starting again from zero means that successes from before the restart do not count:
            // 30 new ones are needed within 60 seconds.
            tally.sinceLastRestart = 0;
            QDeadlineTimer deadline(60000);
            while (tally.sinceLastRestart < 30 && !deadline.hasExpired())
                QTest::qWait(20);
            return tally.sinceLastRestart >= 30;
        };
        // Waits for the load to be flowing before the first restart, which would otherwise meet no
        // request.
        bool restarted = answeredAgain();
        for (const char* mode : {"immediate", "fast", "immediate"}) {
            if (!restarted)
                break;
            restarted = cluster.restart(mode);
            QVERIFY2(restarted, qPrintable(cluster.log()));
            restarted = answeredAgain();
            QVERIFY2(restarted,
                     qPrintable(QString("nothing answered after a %1 restart").arg(mode)));
        }
        // Once the clients are joined nothing writes to the tally any more, so the code below
        // reads it without the mutex.
        stop = true;
        for (std::thread& client : clients)
            client.join();

        QString seen;
        for (const auto& [status, count] : tally.statuses)
            seen += QString(" %1×%2").arg(count).arg(status);
        qInfo("answers over three restarts:%s", qPrintable(seen));
        for (const std::string& wrong : tally.unexpected)
            qWarning("%s", wrong.c_str());
        if (!tally.unexpected.empty())
            for (const QString& line : server.errorOutput().split(u'\n'))
                if (line.startsWith(u"error on"))
                    qWarning("server: %s", qPrintable(line));
        QVERIFY2(tally.unexpected.empty(), "an answer was neither a success nor a 503");
        // Indexing the map adds a zero when no 503 was seen, and the check then fails.
        QVERIFY2(tally.statuses[503] > 0, "no request met the restarts: the test proved nothing");

        // Every goal the server said it stored is there.
        const Answer goals = owner.get("/goals");
        QCOMPARE(goals.status, 200);
        std::set<std::string> stored;
        for (const json& goal : goals.body["data"])
            stored.insert(goal["name"].get<std::string>());
        int lost = 0;
        // Looks one way only: with A and B acknowledged and A and C stored, one goal is lost and C
        // is ignored.
        for (const std::string& name : tally.acknowledged)
            lost += stored.count(name) ? 0 : 1;
        qInfo("%d goals acknowledged, %d of them lost", int(tally.acknowledged.size()), lost);
        QCOMPARE(lost, 0);
    }
};

QTEST_GUILESS_MAIN(TestPostgresRestart)
#include "tst_postgres_restart.moc"

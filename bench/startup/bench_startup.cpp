// Times `lumora` from process start to its first drawn frame (signed out, the reference server up
// on loopback) against the smallest Qt Quick window program, and reads the resident memory of
// both once their first frame is on screen and again a second later. Prints the figures only.
#include "bench_options.h"
#include "sample_stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// One start of one program. firstFrame fills the first two fields when the frame is reported and
// the settled ones a second later.
struct Sample {
    double milliseconds = 0;
    double rssAtFirstFrame = 0; // MB
    double rssSettled = 0;      // MB, one second later
    double privateSettled = 0;  // MB, one second later
};

// Resident set and the part of it no other process shares (private pages), in MB.
struct Memory {
    double resident = 0;
    double privateOnly = 0;
};

// Reads the kernel's totals over the process's mappings from smaps_rollup. If the file cannot be
// opened, for instance because the process has gone, both figures are 0 rather than an error.
Memory memoryOf(qint64 pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(rollup.readAll());
    const auto kilobytes = [&text](const char* field) {
        // Finds a line such as "Rss: 20480 kB" and turns it into 20.0; a field that is absent
        // counts as 0.
        const QRegularExpression line(QStringLiteral("%1:\\s+(\\d+) kB").arg(QLatin1String(field)));
        const auto match = line.match(text);
        return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : 0.0;
    };
    return {kilobytes("Rss"), kilobytes("Private_Clean") + kilobytes("Private_Dirty")};
}

// Starts the program, waits for "first frame" on its standard output, samples its memory and stops
// it again. Returns nullopt when the program does not start or the text does not come in time.
std::optional<Sample> firstFrame(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment) {
    constexpr int timeoutMs = 30000;
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    // Started before the process, so the time includes creating and loading it.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program));
        return std::nullopt;
    }
    QByteArray output;
    std::optional<Sample> sample;
    // Each wait gets what is left of the 30 seconds, so a program that keeps printing other text
    // cannot extend the limit. The wait also fails when the process exits, which ends the loop
    // early.
    while (!sample && clock.elapsed() < timeoutMs &&
           process.waitForReadyRead(int(timeoutMs - clock.elapsed()))) {
        // Output is gathered across reads because the awaited text may arrive in pieces.
        output += process.readAllStandardOutput();
        if (output.contains("first frame")) {
            // Braced initialisers are evaluated from left to right, so the clock is read before
            // the time spent on reading /proc. The two settled fields stay 0 until the second
            // sample.
            sample = Sample{clock.nsecsElapsed() / 1e6, memoryOf(process.processId()).resident};
        }
    }
    if (sample) {
        // The process is left running for this second, as its memory can be read only while it
        // lives.
        QThread::msleep(1000);
        const Memory settled = memoryOf(process.processId());
        sample->rssSettled = settled.resident;
        sample->privateSettled = settled.privateOnly;
    } else {
        std::fprintf(stderr, "%s drew no frame within %d ms:\n%s\n", qPrintable(program), timeoutMs,
                     process.readAllStandardError().constData());
    }
    process.terminate();
    // A program that ignores the request to terminate is killed after 5 seconds, so that it does
    // not go on running beside the next one being timed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return sample;
}

struct Series {
    const char* name;
    std::vector<Sample> samples;

    // Picks one field out of the samples through a pointer to member, so the same code serves the
    // time and the three memory figures.
    std::vector<double> column(double Sample::*field) const {
        std::vector<double> values;
        for (const Sample& sample : samples)
            values.push_back(sample.*field);
        return values;
    }
    // Needs at least one sample, since the minimum and maximum are dereferenced. The memory
    // medians are taken column by column and may come from different runs.
    void print() const {
        const auto times = column(&Sample::milliseconds);
        std::printf("  %-32s median %6.1f ms (min %.1f, max %.1f); resident at first frame "
                    "%.1f MB, 1 s later %.1f MB of which private %.1f MB\n",
                    name, bench::median(times), *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()),
                    bench::median(column(&Sample::rssAtFirstFrame)),
                    bench::median(column(&Sample::rssSettled)),
                    bench::median(column(&Sample::privateSettled)));
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int runs = bench::countOption(arguments, QStringLiteral("--runs"), 15);

    // Declared before the server, so it is destroyed after it: the directory with the database is
    // removed once the server process has ended, on the early returns too.
    QTemporaryDir dir;
    QProcess server;
    // With both streams merged, the listening line is found whichever one the server writes it to.
    server.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system choose a free port, which is then read from the server's output.
    server.start(QStringLiteral(LUMORA_SERVER_BIN),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                  dir.filePath(QStringLiteral("bench.sqlite")), QStringLiteral("--catalogue"),
                  QStringLiteral(LUMORA_CATALOGUE_DIR)});
    int port = 0;
    QByteArray serverOutput;
    static const QRegularExpression listening(QStringLiteral("listening on http://[^:]+:(\\d+)"));
    // The 60 seconds apply to each wait for output, not to the whole start. The loop also ends if
    // the server exits.
    while (port == 0 && server.waitForReadyRead(60000)) {
        serverOutput += server.readAll();
        if (const auto match = listening.match(QString::fromUtf8(serverOutput)); match.hasMatch())
            port = match.captured(1).toInt();
    }
    if (port == 0) {
        std::fprintf(stderr, "lumora-server did not start:\n%s\n", serverOutput.constData());
        return 1;
    }

    // A home of its own: no stored session, so the app starts signed out on the login page.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both programs are started with this environment, so their settings are the same in the
    // comparison.
    environment.insert(QStringLiteral("LUMORA_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
    const QString api = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QStringList appArguments = {QStringLiteral("--api-url"), api + QStringLiteral("/api/v1"),
                                      QStringLiteral("--carddb-url"),
                                      api + QStringLiteral("/carddb")};

    Series minimal{"minimal Qt Quick window", {}};
    Series lumora{"lumora (signed out, server up)", {}};
    // One discarded warm-up each, then the two programs in turn so that drifting machine load
    // touches both series alike.
    for (int i = -1; i < runs; ++i) {
        // With 15 runs the loop makes 16 passes; the pass with i = -1 is the warm-up, and its
        // samples are dropped below.
        const auto a = firstFrame(QStringLiteral(MINIMAL_WINDOW_BIN), {}, environment);
        const auto b = firstFrame(QStringLiteral(LUMORA_BIN), appArguments, environment);
        // A single failed start ends the benchmark without figures, so the two series have equal
        // lengths whenever they are printed.
        if (!a || !b)
            return 1;
        if (i >= 0) {
            minimal.samples.push_back(*a);
            lumora.samples.push_back(*b);
        }
    }
    server.terminate();
    server.waitForFinished(5000);

    // These two values only label the report, so that figures from different platforms or backends
    // are not mixed up.
    const QByteArray platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                                    ? qgetenv("QT_QPA_PLATFORM")
                                    : QByteArray("the desktop's");
    const QByteArray backend = qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
                                   ? qgetenv("QT_QUICK_BACKEND")
                                   : QByteArray("default (OpenGL)");
    std::printf("start-up to the first frame, %d runs each after one warm-up (platform %s, "
                "Qt Quick backend %s)\n",
                runs, platform.constData(), backend.constData());
    minimal.print();
    lumora.print();
    // Divides one median by the other instead of pairing the runs: 250 ms against 200 ms gives
    // 1.25, which just meets the goal.
    const double ratio = bench::median(lumora.column(&Sample::milliseconds)) /
                         bench::median(minimal.column(&Sample::milliseconds));
    std::printf("  ratio of medians lumora / minimal: %.2f (goal <= 1.25)\n", ratio);
    // The last figure is the difference between the two settled medians, so 90 MB against 70 MB
    // shows 20 MB.
    std::printf("  lumora resident memory after the first frame: %.1f MB, 1 s later %.1f MB; "
                "above the minimal window: %.1f MB (goal <= 25 MB)\n",
                bench::median(lumora.column(&Sample::rssAtFirstFrame)),
                bench::median(lumora.column(&Sample::rssSettled)),
                bench::median(lumora.column(&Sample::rssSettled)) -
                    bench::median(minimal.column(&Sample::rssSettled)));
    // Missing a goal does not change the exit code; 1 is returned when the server or one of the
    // programs fails to start or report.
    return 0;
}

// Prints how the catalogue search page performs against lumora-server, on the demo catalogue and
// on a synthetic one of 30,000 cards / 100,000 printings: the time from a search reaching the
// filter to the first frame showing its answer (and how much of it the server, decoding and
// the keyring take), frame times while a grid of 2,000 cards scrolls under the mouse wheel
// against a bare grid of the same pictures, and resident memory as the grid fills.
//
// Every measurement runs in a process of its own (this program, started again with --app or
// --floor): the app's memory is then its own, and the floor shares no engine with the app.
#include "runs.h"
#include "server_run.h"
#include "synthetic_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using Figures = QHash<QByteArray, QByteArray>;

// Every failure gives an empty result: a child that cannot start, crashes or returns non-zero.
// Callers test isEmpty() and need no other error path.
Figures runChild(const QStringList& arguments, const QString& home) {
    // Also creates the folder of floor.txt, whose path drive() builds under the same home.
    QDir().mkpath(home);
    QProcess child;
    // Errors go straight to this program's own error output, which leaves the child's standard
    // output for the figures alone.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Caches and app data start empty for each process, whatever ran before.
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // No time limit: a measurement may take as long as it needs.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return {};
    Figures figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        // A line such as "search.total.median 41.5" splits at its first space, so a value may
        // itself contain spaces, as a renderer's name does. Lines with no space, or starting with
        // one, are skipped, and a repeated key keeps its last value.
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            figures.insert(line.left(space), line.mid(space + 1));
    }
    return figures;
}

// A missing key reads as 0, the same as a measured zero, so where the difference matters the
// caller has to check with contains() or isEmpty().
double number(const Figures& figures, const char* key) {
    return figures.value(key).toDouble();
}

// A count with its thousands marked, as the rest of the report writes them.
QByteArray grouped(double value) {
    // Rounds first, so 1999.6 becomes "2,000". The English locale is fixed to keep the comma
    // whatever the system's settings.
    return QLocale(QLocale::English).toString(qlonglong(std::llround(value))).toLatin1();
}

void printMachine(const Figures& app) {
    // xvfb-run puts its authority file in a temporary folder bearing its name, and that path is
    // what gives it away here.
    const bool xvfb = qEnvironmentVariable("XAUTHORITY").contains(QStringLiteral("xvfb-run"));
    std::printf("catalogue search page: window 1280 x 720 on %s (platform %s), %s, %s render "
                "loop, %u cores\n",
                xvfb ? "Xvfb" : "the desktop's display", app.value("platform").constData(),
                app.value("renderer").constData(), app.value("loop").constData(),
                std::thread::hardware_concurrency());
    const QByteArray renderer = app.value("renderer");
    if (renderer.contains("llvmpipe") || renderer.contains("softpipe"))
        std::printf("OpenGL is Mesa's software rasteriser: every frame is drawn by the CPU, "
                    "which the app and the server share.\n");
}

void printSearch(const Figures& app, const Figures& floor) {
    const double total = number(app, "search.total.sum");
    // Shares are taken from sums, not medians, because sums over the same searches add up. With a
    // total of 1000 ms, of which server 600, decoding 50 and token 100, they are 60%, 5% and 10%,
    // and the rest is 25%.
    const auto share = [&](const char* key) { return 100.0 * number(app, key) / total; };
    const double rest =
        100.0 - share("search.server.sum") - share("search.decode.sum") - share("search.token.sum");
    std::printf("  search, from the text reaching the filter to the first frame of its answer "
                "(list view, %.0f searches, median %.0f cards shown):\n",
                number(app, "search.count"), number(app, "search.rows.median"));
    std::printf("    median %.1f ms, p90 %.1f ms\n", number(app, "search.total.median"),
                number(app, "search.total.p90"));
    std::printf("    shares: server round trip %.0f%% (median %.1f ms), decoding %.0f%% "
                "(%.2f ms), token read from the keyring %.0f%% (%.1f ms), rest (state, QML, "
                "layout, drawing) %.0f%% (median %.1f ms, of which %.1f ms from the rows to "
                "their frame)\n",
                share("search.server.sum"), number(app, "search.server.median"),
                share("search.decode.sum"), number(app, "search.decode.median"),
                share("search.token.sum"), number(app, "search.token.median"), rest,
                number(app, "search.rest.median"), number(app, "search.drawn.median"));
    // The floor run may have failed and left no figures; without this test its time would read as
    // 0 and the whole rest would seem to be above the floor.
    if (floor.contains("floor.change.median")) {
        // A rest of 30 ms over a floor of 17 ms leaves 13 ms for the app. Both are medians of
        // separate runs, so the difference is an estimate.
        const double floorMs = number(floor, "floor.change.median");
        std::printf(
            "    floor: a bare Qt Quick window of the same size takes %.1f ms from a change "
            "to its frame here (the window system's turn to update, synchronising, "
            "drawing); the rest above that floor: %.1f ms\n",
            floorMs, number(app, "search.rest.median") - floorMs);
    }
}

void printFrames(const char* label, const Figures& figures, const char* prefix) {
    // Joins prefix and name into the child's key: "floor" and "p99" give "floor.p99". This lets
    // the app and the floor share one layout.
    const auto n = [&](const char* name) {
        return number(figures, (QByteArray(prefix) + '.' + name).constData());
    };
    std::printf("    %-6s median %.1f ms, p99 %.1f ms, max %.1f ms; %.0f of %.0f frames over "
                "16.7 ms, %.0f over 50 ms\n",
                label, n("median"), n("p99"), n("max"), n("over16"), n("frames"), n("over50"));
}

void printGrid(const Figures& app, const Figures& floor) {
    std::printf("  grid scrolling, %s cards loaded in %.0f columns of %.0f x %.0f px, one wheel "
                "notch per frame from top to bottom (%s px):\n",
                grouped(number(app, "scroll.cards")).constData(), number(app, "grid.columns"),
                number(app, "grid.cellWidth"), number(app, "grid.cellHeight"),
                grouped(number(app, "scroll.px")).constData());
    printFrames("app", app, "app");
    if (floor.isEmpty()) {
        std::printf("    floor  did not run\n");
    } else {
        printFrames("floor", floor, "floor");
        // The ratio is for the reader: 30 ms against 20 ms prints 1.50. Missing the target does
        // not change the exit code.
        std::printf("    p99 app / floor: %.2f  [target: within 1.5x of the floor, no frame over "
                    "50 ms]\n",
                    number(app, "app.p99") / number(floor, "floor.p99"));
    }
}

void printMemory(const Figures& app) {
    const double half = number(app, "rss.half");
    const double full = number(app, "rss.full");
    const double halfCards = number(app, "rss.half.cards");
    const double fullCards = number(app, "rss.full.cards");
    // Growth from 300 MB at 1,000 cards to 320 MB at 2,000 is 20 MB per 1,000. When the second
    // count is not above the first, 0.0 is printed instead of dividing by zero.
    std::printf("  resident memory (VmRSS), pictures shown while scrolling: %.0f MB with %s "
                "cards, %.0f MB with %s;\n    growth %.1f MB per 1,000 cards  [target < 15 MB]; "
                "%.0f MB after the measured scroll\n",
                half, grouped(halfCards).constData(), full, grouped(fullCards).constData(),
                fullCards > halfCards ? (full - half) / (fullCards - halfCards) * 1000 : 0.0,
                number(app, "rss.after"));
}

// The path goes to the server and the vocabulary to the app's child process, so the two must
// describe the same catalogue.
struct Catalogue {
    const char* title;
    std::filesystem::path path;
    bench::Vocabulary vocabulary;
};

int drive() {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    // Written before the loop, as the second entry's server loads it from this path.
    bench::writeSyntheticCatalogue(root / "synthetic.json", 30000, 100000);
    const Catalogue catalogues[] = {
        {"demo catalogue", LUMORA_CATALOGUE_DIR, bench::Vocabulary::Demo},
        {"synthetic catalogue (100,000 printings)", root / "synthetic.json",
         bench::Vocabulary::Synthetic},
    };
    bool machinePrinted = false;
    bool failed = false;
    int index = 0;
    for (const Catalogue& catalogue : catalogues) {
        // The only place where index grows; the database name below uses the same number, so run-1
        // goes with db-1.
        const QString home = dir.filePath(QStringLiteral("run-%1").arg(++index));
        const QString floorFile = home + QStringLiteral("/floor.txt");
        // Declared outside the try so that an exception leaves them empty, which the code below
        // treats as a failed run.
        Figures app;
        Figures floor;
        try {
            const std::string db = (root / ("db-" + std::to_string(index) + ".sqlite")).string();
            // Lives only inside the try block, so each catalogue has its own server and database
            // and the first server object is gone before the second is made.
            bench::ServerRun server(
                {"--port", "0", "--db", db, "--catalogue", catalogue.path.string()});
            const QString api = QStringLiteral("http://127.0.0.1:%1/api/v1").arg(server.port());
            const QString words =
                catalogue.vocabulary == bench::Vocabulary::Demo ? "demo" : "synthetic";
            // The app runs first and is given the path of floorFile, the only input the floor run
            // takes. Running them in turn also keeps one from taking processor time from the
            // other.
            app = runChild({"--app", api, words, floorFile}, home);
            if (!app.isEmpty())
                floor = runChild({"--floor", floorFile}, home);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", catalogue.title, error.what());
        }
        // Once set it stays set, so one failed run makes the program return 1 even if the other
        // catalogue succeeds.
        failed = failed || app.isEmpty() || floor.isEmpty();
        if (app.isEmpty()) {
            std::printf("\n%s: the measurement failed (see above)\n", catalogue.title);
            // The other catalogue is still measured.
            continue;
        }
        // The machine is described by the first catalogue whose app run succeeded, since those
        // figures come from the child and not from this process.
        if (!machinePrinted) {
            printMachine(app);
            machinePrinted = true;
        }
        std::printf("\n%s, %s cards\n", catalogue.title,
                    grouped(number(app, "catalogue.cards")).constData());
        printSearch(app, floor);
        printGrid(app, floor);
        printMemory(app);
        std::fflush(stdout);
    }
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    // Lines reach the report as they come, also from a process that does not end well.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The argument counts are part of the choice: --app with a missing argument does not run half
    // configured but falls through to drive().
    if (mode == "--app" && argc == 5) {
        QGuiApplication application(argc, argv);
        // As the program does: these name the cache and data folders.
        QGuiApplication::setOrganizationName(QStringLiteral("Lumora"));
        QGuiApplication::setApplicationName(QStringLiteral("lumora"));
        // Takes the API address, the vocabulary word and the floor file in the order drive()
        // passes them. Any word other than "demo" selects the synthetic vocabulary.
        return bench::runSearchPage(QUrl(QString::fromLocal8Bit(argv[2])),
                                    QByteArray(argv[3]) == "demo" ? bench::Vocabulary::Demo
                                                                  : bench::Vocabulary::Synthetic,
                                    QString::fromLocal8Bit(argv[4]));
    }
    if (mode == "--floor" && argc == 3) {
        QGuiApplication application(argc, argv);
        return bench::runFloor(QString::fromLocal8Bit(argv[2]));
    }
    // The driving process opens no window, so the core application is enough; it must exist before
    // runChild() asks for the program's own path.
    QCoreApplication application(argc, argv);
    return drive();
}

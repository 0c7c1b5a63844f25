// Prints how importing and browsing a large collection performs, against lumora-server with the
// synthetic catalogue of the server benchmark (30,000 cards / 100,000 printings):
//  - a 10,000-line CSV file (10,000 different printings) imported through the import page, five
//    times: from choosing the file to the first frame of its preview, and from confirming the
//    preview to the first frame of the summary, with the app's resident memory before and at its
//    peak during each;
//  - the preview of a 100,000-line file: from choosing it to the first frame of its table, the
//    app's memory, and frame intervals while the table is scrolled one wheel notch per frame
//    at its top, its middle and its end;
//  - the "Collection" tab with those 10,000 owned printings: the time from a refresh to the first
//    frame showing page 1, and frame intervals while the grid, filled with 1,000 cards, is
//    scrolled from top to bottom one wheel notch per frame.
#include "frame_clock.h"
#include "running_app.h"
#include "sample_stats.h"
#include "scrolling.h"
#include "server_run.h"
#include "synthetic_catalogue.h"

#include "core/storage/storage_providers.h"
#include "features/collection/data/import_job.h"
#include "features/collection/presentation/screens/collection_list_view_model.h"
#include "features/collection/presentation/screens/import_export_view_model.h"
#include "shared/navigation/router_host.h"
#include "support/await_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <malloc.h>

namespace {

using namespace bench;

constexpr int importLines = 10000;
constexpr int importRuns = 5;
constexpr int previewLines = 100000;
constexpr int cardsToScroll = 1000;

QString csvField(const std::string& text) {
    // Fields with a comma or a quote are wrapped in quotes and their own quotes doubled: Red "Big"
    // Ox becomes "Red ""Big"" Ox".
    QString field = QString::fromStdString(text);
    if (field.contains(u',') || field.contains(u'"'))
        field = u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return field;
}

// Count,Name,Edition,Collector Number — one line per printing, as trackers export.
QString writeImportFile(const QString& directory, const std::vector<SyntheticPrinting>& printings,
                        int lines) {
    const QString path = directory + QStringLiteral("/collection-%1.csv").arg(lines);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "Count,Name,Edition,Collector Number\n";
    // Spreads the lines over the whole catalogue. With 100,000 printings, 10,000 lines take every
    // tenth one, so none repeats; 100,000 lines take each in turn. Asking for more lines than
    // there are printings gives step 1, and the remainder starts again from the first. The list
    // must not be empty, as its size is the divisor.
    const std::size_t step = std::max<std::size_t>(1, printings.size() / std::size_t(lines));
    for (int line = 0; line < lines; ++line) {
        const SyntheticPrinting& printing =
            printings.at((std::size_t(line) * step) % printings.size());
        // arg() with several texts fills them in one pass, so a % sign in a name is not taken for
        // a placeholder.
        text += QStringLiteral("1,%1,%2,%3\n")
                    .arg(csvField(printing.name), QString::fromStdString(printing.set),
                         QString::fromStdString(printing.number))
                    .toUtf8();
    }
    // The destructor of file flushes and closes it on return, so the path can be read at once.
    file.write(text);
    return path;
}

// The resident memory's highest value while it runs, sampled every 10 ms.
class PeakMemory : public QObject {
public:
    // The first sample is taken here, so the peak is at least the value at the start. Later ones
    // come from a timer on this thread's event loop: a stretch that blocks the loop goes
    // unsampled.
    PeakMemory() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this,
                [this] { m_peak = std::max(m_peak, residentMiB()); });
        m_peak = residentMiB();
        m_timer.start();
    }
    double peak() const { return m_peak; }

private:
    QTimer m_timer;
    double m_peak = 0;
};

// Opens the import page by clicks, then previews and confirms the same file importRuns times,
// printing the figures at the end. False means that a step did not show or finish in time. It
// leaves the import page open, where measurePreview() starts.
bool measureImport(RunningApp& app, const QString& file) {
    if (!app.click(QStringLiteral("navCollection")) ||
        !app.shows(QStringLiteral("collectionListScreen")) ||
        !app.click(QStringLiteral("collectionImportExport")) ||
        !app.shows(QStringLiteral("importExportScreen")))
        return false;
    auto* page = qobject_cast<lumora::ImportExportViewModel*>(
        app.findDeclared(QStringLiteral("importExportViewModel")));
    lumora::ImportJob* job = app.root->container().read(lumora::importJobProvider);
    if (!page)
        return false;
    settle(500);
    std::vector<double> previews;
    std::vector<double> times;
    std::vector<double> peaks;
    // Taken once, so the growth printed also holds whatever earlier runs kept.
    const double before = residentMiB();
    qint64 imported = 0;
    for (int run = 0; run < importRuns; ++run) {
        // The job outlives a run and may still hold the last summary and preview, so each run
        // waits for these counters to go up by one instead of for a result to be present.
        const int ended = job->state().ended;
        const int previewed = job->state().previews;
        // Made anew for each run, its peak covers both the preview and the import.
        PeakMemory memory;
        const double chosen = app.clock->now();
        page->previewFile(QUrl::fromLocalFile(file));
        if (!waitUntil([&] { return job->state().previews == previewed + 1; }, 600000))
            return false;
        // The mark is taken after the counter has moved, so the frame waited for comes after the
        // new state. The time runs on from choosing the file.
        const std::optional<double> previewShown = app.clock->frameAfter(app.clock->mark(), 5000);
        if (!previewShown || !app.shows(QStringLiteral("previewConfirm")))
            return false;
        previews.push_back(*previewShown - chosen);
        settle(300);
        // Read after the pause and before the click, so the pause counts in neither time and
        // handling the click counts in the second.
        const double confirmed = app.clock->now();
        if (!app.click(QStringLiteral("previewConfirm")))
            return false;
        // An import that ends without a summary counts as a failure.
        if (!waitUntil([&] { return job->state().ended == ended + 1; }, 600000) ||
            !job->state().summary)
            return false;
        const std::optional<double> shown = app.clock->frameAfter(app.clock->mark(), 5000);
        if (!shown)
            return false;
        times.push_back(*shown - confirmed);
        peaks.push_back(memory.peak());
        imported = job->state().summary->imported;
        settle(1000);
    }
    std::printf("import of a %d-line CSV file through the import page (%lld copies taken by the "
                "server each time):\n",
                importLines, static_cast<long long>(imported));
    std::printf("  from choosing the file to the first frame of its preview: median %.0f ms, "
                "min %.0f ms, max %.0f ms\n",
                median(previews), *std::min_element(previews.begin(), previews.end()),
                *std::max_element(previews.begin(), previews.end()));
    std::printf("  from confirming the preview to the first frame of the summary: median %.0f ms, "
                "min %.0f ms, max %.0f ms (%d imports)\n",
                median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), importRuns);
    std::printf(
        "  resident memory: %.1f MiB before, peak %.1f MiB during the imports (+%.1f MiB)\n",
        before, *std::max_element(peaks.begin(), peaks.end()),
        *std::max_element(peaks.begin(), peaks.end()) - before);
    return true;
}

// Frame intervals while the table is scrolled one notch per drawn frame for `frames` frames.
bool scrollFrames(RunningApp& app, QQuickItem* table, int frames, std::vector<double>& intervals) {
    // Resting the pointer on the table first lets hover changes finish before frames are counted.
    // The new intervals are added to those already in the list, so measurePreview() gets one set
    // of figures over its three places, about 600 frames.
    const QPointF centre = centreOf(table);
    QTest::mouseMove(app.window.get(), centre.toPoint());
    settle(300);
    const int first = app.clock->frames();
    if (!scrollUntil(
            app.window.get(), centre, *app.clock,
            [&] { return app.clock->frames() >= first + frames; }, 120000))
        return false;
    const auto measured = app.clock->intervals(first, app.clock->frames());
    intervals.insert(intervals.end(), measured.begin(), measured.end());
    return true;
}

// Reads the large file once on the import page left open by measureImport(), scrolls its table,
// discards it and goes back to the collection list, which measureCollection() needs.
bool measurePreview(RunningApp& app, const QString& file) {
    auto* page = qobject_cast<lumora::ImportExportViewModel*>(
        app.findDeclared(QStringLiteral("importExportViewModel")));
    lumora::ImportJob* job = app.root->container().read(lumora::importJobProvider);
    if (!page) {
        std::fprintf(stderr, "the import page is not shown (%s)\n",
                     qPrintable(app.root->navigator()->router()->shownPage().toString()));
        return false;
    }
    // Gives heap freed by the imports back to the system; kept, it would raise the starting value
    // and hide part of the growth.
    malloc_trim(0);
    settle(500);
    const double before = residentMiB();
    PeakMemory memory;
    const int previewed = job->state().previews;
    const double chosen = app.clock->now();
    page->previewFile(QUrl::fromLocalFile(file));
    // Also ends when the job is no longer busy, so a failed read is reported at once instead of
    // after ten minutes. The preview is checked separately to tell the two endings apart.
    if (!waitUntil([&] { return job->state().previews == previewed + 1 || !job->state().busy(); },
                   600000) ||
        !job->state().preview) {
        std::fprintf(stderr, "no preview: %s\n", qPrintable(job->state().previewError));
        return false;
    }
    const std::optional<double> shown = app.clock->frameAfter(app.clock->mark(), 5000);
    if (!shown || !app.shows(QStringLiteral("importPreviewTable"))) {
        std::fprintf(stderr, "the preview's table did not show\n");
        return false;
    }
    const double took = *shown - chosen;
    settle(1000);
    // Read after the table has had a second to settle and before scrolling, so the scrolling has
    // no part in it.
    const double peak = memory.peak();
    QQuickItem* table = app.find(QStringLiteral("importPreviewTable"));
    const int rows = table->property("count").toInt();
    std::vector<double> intervals;
    // With 100,000 rows these start at 0, 50,000 and 99,500. The last stops 500 rows short of the
    // end to leave something to scroll through for 200 frames.
    for (const double at : {0.0, 0.5, 0.995}) {
        QMetaObject::invokeMethod(table, "positionViewAtIndex", Q_ARG(int, int(rows * at)),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        settle(300);
        if (!scrollFrames(app, table, 200, intervals)) {
            std::fprintf(stderr, "the preview's table did not scroll\n");
            return false;
        }
    }
    const FrameFigures figures = frameFigures(intervals);
    std::printf("preview of a %d-line CSV file (%d rows in its table):\n", previewLines, rows);
    std::printf("  from choosing the file to the first frame of the table: %.0f ms\n", took);
    std::printf("  resident memory: %.1f MiB before, peak %.1f MiB while it was read, %.1f MiB "
                "shown\n",
                before, peak, residentMiB());
    std::printf("  scrolled one wheel notch per drawn frame at its top, middle and end: frame "
                "intervals median %.1f ms, p99 %.1f ms, max %.1f ms, %d of %d over 16.7 ms, %d "
                "over 50 ms\n",
                figures.median, figures.p99, figures.max, figures.over16, figures.frames,
                figures.over50);
    // Put away: nothing of it is imported.
    if (!app.click(QStringLiteral("previewDiscard")) ||
        !app.shows(QStringLiteral("importExportScreen"))) {
        std::fprintf(stderr, "the preview could not be put away\n");
        return false;
    }
    settle(500);
    // Back to the collection tab for what follows.
    app.root->navigator()->pop();
    return app.shows(QStringLiteral("collectionListScreen"));
}

// Times ten refreshes in the list view, then scrolls the grid. It needs the printings that
// measureImport() put into the collection: with none, the wait for a first row would run out.
bool measureCollection(RunningApp& app) {
    auto* vm = qobject_cast<lumora::CollectionListViewModel*>(
        app.findDeclared(QStringLiteral("collectionViewModel")));
    if (!vm)
        return false;
    lumora::PagedListModelBase* results = vm->results();
    if (vm->gridView())
        vm->setGridView(false);
    settle(1000);
    std::vector<double> firstPage;
    for (int run = 0; run < 10; ++run) {
        const double asked = app.clock->now();
        vm->refresh();
        // The rows of the refresh before may still be there, so this relies on refresh() marking
        // the list as loading, or emptying it, before it returns.
        if (!waitUntil([&] { return !results->loading() && results->count() > 0; }, 30000))
            return false;
        const std::optional<double> shown = app.clock->frameAfter(app.clock->mark(), 5000);
        if (!shown)
            return false;
        firstPage.push_back(*shown - asked);
        settle(300);
    }
    std::printf("collection tab (header \"%s\"): from a refresh to the first frame of page 1: "
                "median %.1f ms, p90 %.1f ms (10 refreshes)\n",
                qPrintable(vm->ownedText()), median(firstPage), percentile(firstPage, 0.9));

    vm->setGridView(true);
    if (!app.shows(QStringLiteral("collectionGrid")))
        return false;
    QQuickItem* grid = app.find(QStringLiteral("collectionGrid"));
    const QPointF centre = centreOf(grid);
    QTest::mouseMove(app.window.get(), centre.toPoint());
    settle(1000);
    // This first pass is not measured: it goes down until 1,000 cards are there and no page is
    // loading, so the measured one does not wait for them.
    if (!scrollUntil(
            app.window.get(), centre, *app.clock,
            [&] { return results->count() >= cardsToScroll && !results->loading(); }, 600000))
        return false;
    settle(1000);
    QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
    settle(1000);
    // Counted from here, after the jump to the top has settled, so its frames stay out of the
    // figures.
    const int first = app.clock->frames();
    if (!scrollUntil(
            app.window.get(), centre, *app.clock,
            [&] { return showsItem(grid, cardsToScroll - 1); }, 600000))
        return false;
    const FrameFigures figures = frameFigures(app.clock->intervals(first, app.clock->frames()));
    std::printf("collection grid, %d cards loaded, scrolled from top to bottom one wheel notch "
                "per drawn frame:\n",
                cardsToScroll);
    std::printf("  frame intervals: median %.1f ms, p99 %.1f ms, max %.1f ms, %d of %d over "
                "16.7 ms, %d over 50 ms; resident memory %.1f MiB\n",
                figures.median, figures.p99, figures.max, figures.over16, figures.frames,
                figures.over50, residentMiB());
    return true;
}

// Runs the measurements on one app and one new account, in a fixed order: the imports fill the
// collection, the preview starts on the page they leave open, and the collection comes last. The
// first failure ends the run with exit code 1, and standard exceptions are turned into the same
// code.
int run(const QUrl& apiUrl, const QString& importFile, const QString& previewFile) {
    RunningApp app;
    if (!app.start(apiUrl)) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }
    printMachine(app);
    try {
        if (!app.signUp()) {
            std::fprintf(stderr, "the home tab did not show after signing up\n");
            return 1;
        }
        if (!measureImport(app, importFile)) {
            std::fprintf(stderr, "the import did not end with a summary\n");
            return 1;
        }
        if (!measurePreview(app, previewFile)) {
            std::fprintf(stderr, "the preview did not show or scroll\n");
            return 1;
        }
        if (!measureCollection(app)) {
            std::fprintf(stderr, "the collection tab did not load or scroll\n");
            return 1;
        }
        // Waited for, so the wipe has finished before app is destroyed.
        lumora::test::await(app.root->container().read(lumora::secureStorageProvider)->clearAll());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the collection run failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Declared first, so the folder is removed last, after the server and the application that use
    // it are gone.
    QTemporaryDir home;
    // Set before the application object exists, so its start-up already finds these folders.
    bench::useThrowAwayFolders(home.path());
    QGuiApplication application(argc, argv);
    bench::nameLikeTheProgram();
    try {
        const std::filesystem::path root = home.path().toStdString();
        std::printf("writing the synthetic catalogue (30,000 cards / 100,000 printings)...\n");
        QString importFile;
        QString previewFile;
        {
            // The block ends the life of the list of printings before malloc_trim(), which can
            // only give back memory already freed.
            const auto printings =
                bench::writeSyntheticCatalogue(root / "synthetic.json", 30000, 100000);
            importFile = writeImportFile(home.path(), printings, importLines);
            previewFile = writeImportFile(home.path(), printings, previewLines);
        }
        // Writing the catalogue is the benchmark's own work: its memory goes back to the system
        // before the app's is measured.
        malloc_trim(0);
        // Port 0 asks the system for a free port, which server.port() then tells. The server is
        // destroyed after run() has returned and its app is gone.
        bench::ServerRun server({"--port", "0", "--db", (root / "db.sqlite").string(),
                                 "--catalogue", (root / "synthetic.json").string()});
        std::printf("lumora-server ready in %.1f s\n", server.secondsToReady());
        return run(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(server.port())),
                   importFile, previewFile);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumora-server: %s\n", error.what());
        return 1;
    }
}

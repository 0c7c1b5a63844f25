// Prints how the card detail performs against lumora-server and its demo catalogue:
//  - the time from a click on a search result to the first frame of the detail page drawn
//    complete (its picture and every printing thumbnail shown), for 20 cards whose picture was
//    never fetched (the picture cache emptied before each) and for the same 20 again;
//  - frame intervals while the full-screen view zooms a 745 × 1040 picture in and out, one wheel
//    notch per drawn frame.
#include "frame_clock.h"
#include "running_app.h"
#include "sample_stats.h"
#include "scrolling.h"
#include "server_run.h"

#include "core/storage/storage_providers.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "shared/navigation/router_host.h"
#include "support/await_task.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

using namespace bench;

// Also the number of results the search page must list before the measurement starts.
constexpr int cardsToOpen = 20;
// One cycle goes from fitted to the largest zoom and back.
constexpr int zoomCycles = 12;

// Every item of that name under `item`, shown or not (a picture is hidden while it loads).
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    // Ends the descent on null, so callers may pass a lookup that found nothing. Unlike a
    // visibility search, hidden items are walked too, which lets detailComplete() see pictures
    // that are still loading.
    if (!item)
        return;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, found);
}

// The status is read through the property system because Qt Quick's image class is not part of its
// public C++ API.
bool pictureReady(QQuickItem* image) {
    return image->property("status").toInt() == 1; // Image.Ready
}

// The detail page is complete when it shows, its picture and every printing's thumbnail drawn.
bool detailComplete(RunningApp& app) {
    QQuickItem* page = app.find(QStringLiteral("cardDetailScreen"));
    if (!page)
        return false;
    QList<QQuickItem*> pictures;
    collect(page, QStringLiteral("cardDetailPicture"), pictures);
    collect(page, QStringLiteral("printingPicture"), pictures);
    // The page's own list says how many thumbnails to expect: a card with 3 printings needs 4
    // pictures, the large one included.
    const int printings = page->property("printings").toList().size();
    // Thumbnails may not have been created yet. Without this count, all_of would accept a page
    // whose few existing pictures are ready, and even an empty list.
    if (pictures.size() < 1 + printings)
        return false;
    return std::all_of(pictures.begin(), pictures.end(), pictureReady);
}

// Marks the first state of the scene that is complete, right before the frame that draws it is
// synchronised, so "the first frame after the mark" is that frame.
class CompletionWatch : public QObject {
public:
    // The watch keeps a reference to the app and must not outlive it. Passing this as the
    // connection's context drops the callback when the watch is destroyed.
    CompletionWatch(RunningApp& app)
        : m_app(app) {
        connect(app.window.get(), &QQuickWindow::afterAnimating, this, [this] {
            // The flag is tested first, so frames outside a measurement do not pay for a walk
            // through the page.
            if (m_armed && detailComplete(m_app)) {
                m_mark = m_app.clock->mark();
                // Disarming keeps the mark on the first complete state; later frames of the same
                // page are complete as well and would move it.
                m_armed = false;
            }
        });
    }
    // Call it before each click. Clearing the mark matters as much as the flag, since openOnce()
    // waits for a non-zero mark and would otherwise take the one left by the previous card.
    void arm() {
        m_mark = 0;
        m_armed = true;
    }
    int mark() const { return m_mark; }

private:
    RunningApp& m_app;
    bool m_armed = false;
    int m_mark = 0;
};

// Deletes files for real, under the cache location in force at the moment of the call. main()
// therefore has to redirect the folders and name the application before this runs. Directories are
// left in place.
void emptyPictureCache() {
    const QString directory =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
    QDirIterator files(directory, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        QFile::remove(files.next());
}

// The view creates delegates only around its visible part, so the row is scrolled to before its
// item is asked for. The result stays null when the row has no item, and the caller must check it.
QQuickItem* rowAt(QQuickItem* list, int row) {
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
    settle(200);
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                              Q_ARG(int, row));
    return item;
}

// Clicks row `row` of the results and returns the milliseconds to the detail's first complete
// frame, then goes back to the results.
std::optional<double> openOnce(RunningApp& app, CompletionWatch& watch, int row) {
    // Looked up again for each card, because the page is left and returned to between two calls.
    QQuickItem* list = app.find(QStringLiteral("searchList"));
    QQuickItem* tile = list ? rowAt(list, row) : nullptr;
    if (!tile)
        return std::nullopt;
    // A tile 500 wide and 80 high is clicked 200 from its left edge and 40 from its top, converted
    // to the window's scene coordinates that the mouse event needs.
    const QPointF at = tile->mapToScene(QPointF(tile->width() * 0.4, tile->height() / 2));
    // Armed after the scrolling in rowAt() and before the click, so even a page that completes at
    // once is caught.
    watch.arm();
    const double clicked = app.clock->now();
    QTest::mouseClick(app.window.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    if (!waitUntil([&] { return watch.mark() != 0; }, 15000))
        return std::nullopt;
    // The mark is taken before the complete scene is drawn, so the end of the measurement is the
    // frame that follows it.
    const std::optional<double> drawn = app.clock->frameAfter(watch.mark(), 5000);
    if (!drawn)
        return std::nullopt;
    // The detail page must be left before the next card. If it were still found, the next armed
    // watch could accept the old card's finished pictures.
    if (!app.click(QStringLiteral("cardDetailBarBack")) ||
        !waitUntil([&] { return app.find(QStringLiteral("searchList")) != nullptr; }, 5000))
        return std::nullopt;
    // Time for the return to the results to finish; it lies outside the returned value, whose end
    // was already fixed by drawn.
    settle(400);
    return *drawn - clicked;
}

// Needs at least one sample, as the median and the extremes read elements without checking. For 20
// samples the median is the mean of sorted samples 9 and 10, and p90 is sample 17 (0.9 × 19 =
// 17.1, cut down).
void printSamples(const char* title, const std::vector<double>& samples) {
    std::printf("  %s: median %.1f ms, p90 %.1f ms, min %.1f ms, max %.1f ms (%zu cards)\n", title,
                median(samples), percentile(samples, 0.9),
                *std::min_element(samples.begin(), samples.end()),
                *std::max_element(samples.begin(), samples.end()), samples.size());
}

bool measureOpening(RunningApp& app) {
    auto* vm =
        qobject_cast<lumora::SearchViewModel*>(app.findDeclared(QStringLiteral("searchViewModel")));
    if (!vm || !waitUntil([vm] { return vm->results()->count() >= cardsToOpen; }, 15000))
        return false;
    settle(1500); // the list's own thumbnails
    // One watch serves both rounds; openOnce() arms it again for each card.
    CompletionWatch watch(app);
    std::vector<double> cold;
    std::vector<double> warm;
    for (int row = 0; row < cardsToOpen; ++row) {
        // The deletion comes before openOnce() starts its clock, so its cost is not in the sample.
        emptyPictureCache();
        const auto ms = openOnce(app, watch, row);
        // A single card that fails ends the measurement, so printed figures cover all 20 cards in
        // both rounds.
        if (!ms)
            return false;
        cold.push_back(*ms);
    }
    for (int row = 0; row < cardsToOpen; ++row) {
        const auto ms = openOnce(app, watch, row);
        if (!ms)
            return false;
        warm.push_back(*ms);
    }
    std::printf("card detail, from the click on a search result to the first frame with the "
                "picture and every printing thumbnail drawn:\n");
    printSamples("picture not cached (fetched from the server, decoded)", cold);
    printSamples("picture cached (the same cards again)", warm);
    return true;
}

// A card-sized bitmap with some detail in it, as a real card picture has.
QString writeCardPicture(const QString& directory) {
    QImage image(745, 1040, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 745, 1040);
    gradient.setColorAt(0, QColor(0xC6, 0x3E, 0x2F));
    gradient.setColorAt(1, QColor(0x2D, 0x73, 0x46));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    // Lines are drawn at y = 40, 64 and so on up to 1024, 42 in all, each with its own number.
    for (int y = 40; y < 1040; y += 24)
        painter.drawText(40, y, QStringLiteral("Goldspan Dragon · Flying, haste · %1").arg(y));
    // Painting has to end before the image is saved, and the painter must not outlive its hold on
    // the image.
    painter.end();
    const QString path = directory + QStringLiteral("/card-745x1040.png");
    image.save(path, "PNG");
    return path;
}

bool measureZoom(RunningApp& app, const QString& directory) {
    const QString picture = writeCardPicture(directory);
    // The picture comes from a local file, so no server request enters the frame times.
    app.root->navigator()->pushModal(
        QUrl(QStringLiteral("qrc:/Lumora/Collection/CardFullscreenScreen.qml")),
        {{QStringLiteral("imageUri"), QUrl::fromLocalFile(picture).toString()},
         {QStringLiteral("cardName"), QStringLiteral("Goldspan Dragon")}});
    if (!app.shows(QStringLiteral("cardFullscreenImage")))
        return false;
    QQuickItem* page = app.find(QStringLiteral("cardFullscreenScreen"));
    QQuickItem* image = app.find(QStringLiteral("cardFullscreenImage"));
    settle(800);
    // The pointer and every wheel notch use this one point, so the zoom stays centred on the same
    // spot of the viewer.
    const QPointF at = centreOf(app.find(QStringLiteral("cardFullscreenViewer")));
    QTest::mouseMove(app.window.get(), at.toPoint());
    settle(300);

    const double maxZoom = page->property("maxZoom").toReal();
    const auto zoom = [page] { return page->property("zoom").toReal(); };
    // Taken after the settling above, so the intervals cover the zooming and not the opening of
    // the view.
    const int first = app.clock->frames();
    for (int cycle = 0; cycle < zoomCycles; ++cycle) {
        for (bool in : {true, false}) {
            // The page's zoom is read again before each notch, so the number of notches follows
            // from the page's own step. The small tolerance accepts a value such as 0.9999999 of
            // the way as arrived; zoom 1 is the fitted picture.
            while (in ? zoom() < maxZoom - 1e-6 : zoom() > 1 + 1e-6) {
                // The frame count is read before the notch, so the wait that follows needs a newer
                // frame. This keeps the pace at one notch per frame; a second without a frame
                // gives up.
                const int shown = app.clock->frames();
                in ? wheelUp(app.window.get(), at) : wheelDown(app.window.get(), at);
                if (!app.clock->waitForFrameAfter(shown, 1000))
                    return false;
            }
        }
    }
    const int last = app.clock->frames();
    const FrameFigures figures = frameFigures(app.clock->intervals(first, last));
    std::printf("full-screen picture (%d × %d decoded), zoomed from fitted to %.1f× and back %d "
                "times, one wheel notch per drawn frame:\n",
                int(image->property("implicitWidth").toReal()),
                int(image->property("implicitHeight").toReal()), maxZoom, zoomCycles);
    std::printf("  frame intervals: median %.1f ms, p99 %.1f ms, max %.1f ms, %d of %d over "
                "16.7 ms, %d over 50 ms\n",
                figures.median, figures.p99, figures.max, figures.over16, figures.frames,
                figures.over50);
    return true;
}

int run(const QUrl& apiUrl, const QString& directory) {
    RunningApp app;
    if (!app.start(apiUrl)) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }
    printMachine(app);
    try {
        // The steps depend on each other and stop at the first that fails: the navigation is
        // clicked only after signing up.
        if (!app.signUp() || !app.click(QStringLiteral("navSearch")) ||
            !app.shows(QStringLiteral("searchScreen"))) {
            std::fprintf(stderr, "the search page did not show after signing up\n");
            return 1;
        }
        if (!measureOpening(app)) {
            std::fprintf(stderr, "a card detail did not open or complete\n");
            return 1;
        }
        // Runs last because it leaves its full-screen page open, while the opening measurement
        // needs the results list in front.
        if (!measureZoom(app, directory)) {
            std::fprintf(stderr, "the full-screen view did not show or zoom\n");
            return 1;
        }
        lumora::test::await(app.root->container().read(lumora::secureStorageProvider)->clearAll());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the card detail run failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Holds the server's database and the zoom picture, and is declared first so that it is
    // removed after everything that uses it.
    QTemporaryDir home;
    bench::useThrowAwayFolders(home.path());
    QGuiApplication application(argc, argv);
    bench::nameLikeTheProgram();
    try {
        const std::string db = (home.path() + QStringLiteral("/db.sqlite")).toStdString();
        bench::ServerRun server({"--port", "0", "--db", db, "--catalogue", LUMORA_CATALOGUE_DIR});
        return run(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(server.port())),
                   home.path());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumora-server: %s\n", error.what());
        return 1;
    }
}

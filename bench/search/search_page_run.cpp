/*
 * Runs the app's search page from start-up to the last figure: sign up, open the page, time the
 * searches, then fill the grid and scroll through it. The order matters, since the searches return
 * the catalogue's size, which bounds how many cards the grid is asked to load. Memory is read at
 * half and at full load, and frames are timed only on a second pass from the top, when the cards
 * are already there. The grid's shape is written out at the end for the floor run.
 */
#include "runs.h"

#include "frame_clock.h"
#include "running_app.h"
#include "scrolling.h"

#include "core/storage/secure_storage_service.h"
#include "core/storage/storage_providers.h"
#include "features/search/presentation/screens/search_view_model.h"
#include "support/await_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QTextStream>

#include <cstdio>

namespace bench {

namespace {

// An upper bound: a catalogue of 750 cards is loaded whole, with the half-way reading at 375.
constexpr int cardsToLoad = 2000;

// What the floor scene copies: the grid's place and cells, the picture size and addresses.
void writeFloorFile(const QString& path, QQuickItem* grid, const lumora::CardPageList& cards,
                    int count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Scene coordinates, because the floor scene places its grid directly in an item that fills
    // the window.
    const QPointF topLeft = grid->mapToScene(QPointF(0, 0));
    // The first visible picture stands for all of them. Without one the invalid size is written as
    // -1 -1.
    QQuickItem* picture = findItem(grid, QStringLiteral("cardGridItemImage"));
    const QSize sourceSize = picture ? picture->property("sourceSize").toSize() : QSize();
    QTextStream out(&file);
    out << "geometry " << topLeft.x() << ' ' << topLeft.y() << ' ' << grid->width() << ' '
        << grid->height() << '\n';
    for (const char* name :
         {"cellWidth", "cellHeight", "leftMargin", "rightMargin", "bottomMargin", "gap"})
        out << name << ' ' << grid->property(name).toReal() << '\n';
    out << "sourceSize " << sourceSize.width() << ' ' << sourceSize.height() << '\n';
    // Whole pages may have loaded more than `count` cards; the extra ones are left out, so the
    // floor scrolls through as many cells as were measured here.
    for (int row = 0; row < count && row < cards.records().size(); ++row) {
        const auto& printings = cards.records().at(row).printings();
        // A card without a printing or picture still gets its line, with nothing after the space,
        // so the later addresses keep their cells.
        out << "url "
            << (printings.isEmpty() ? QString() : printings.constFirst().imageUri().value_or(""))
            << '\n';
    }
}

// Scrolls the grid down until `count` cards are loaded (or all there are), every picture on the
// way shown, and lets the last pictures arrive.
bool loadCards(RunningApp& app, lumora::PagedListModelBase* results, QPointF at, int count) {
    // Having no further page is not enough to stop, as the last one may still be on its way.
    const bool done = scrollUntil(
        app.window.get(), at, *app.clock,
        [&] { return results->count() >= count || (!results->hasMore() && !results->loading()); },
        600000);
    settle(500);
    return done;
}

bool measureGrid(RunningApp& app, lumora::SearchViewModel* vm, const QString& floorFile,
                 int available) {
    lumora::PagedListModelBase* results = vm->results();
    // The last search still filters the list, while `available` counts the whole catalogue;
    // without clearing it the target might never be reached.
    vm->clearSearch();
    if (QQuickItem* field = app.find(QStringLiteral("searchFieldInput")))
        field->setProperty("text", QString());
    // The list must hold cards before the switch to the grid.
    waitUntil([results] { return !results->loading() && results->count() > 0; }, 15000);
    if (!app.click(QStringLiteral("searchViewSwitch")) || !app.shows(QStringLiteral("searchGrid")))
        return false;
    QQuickItem* grid = app.find(QStringLiteral("searchGrid"));
    // The pointer rests on the grid, as a user's does while turning the wheel.
    const QPointF centre = centreOf(grid);
    QTest::mouseMove(app.window.get(), centre.toPoint());
    settle(1000);

    const int target = std::min(cardsToLoad, available);
    // Two stops give two memory readings to compare: with 30000 cards available they come at 1000
    // and 2000. Pages arrive whole, so the count really loaded is printed beside each.
    if (!loadCards(app, results, centre, target / 2))
        return false;
    put("rss.half.cards", results->count());
    put("rss.half", residentMiB());
    if (!loadCards(app, results, centre, target))
        return false;
    put("rss.full.cards", results->count());
    put("rss.full", residentMiB());

    QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
    settle(1000);
    // Taken once the jump to the top has settled, so its frames and the pause are not among the
    // intervals.
    const int first = app.clock->frames();
    // The top of the content need not be at 0, so the distance is taken as a difference.
    const double fromY = grid->property("contentY").toReal();
    // Stops at the row of the last wanted card, even where more were loaded, so the pass covers
    // `target` cards.
    if (!scrollUntil(
            app.window.get(), centre, *app.clock, [&] { return showsItem(grid, target - 1); },
            600000))
        return false;
    putFrames("app", frameFigures(app.clock->intervals(first, app.clock->frames())));
    put("scroll.cards", target);
    put("scroll.px", grid->property("contentY").toReal() - fromY);
    put("grid.columns", grid->property("columns").toReal());
    put("grid.cellWidth", grid->property("cellWidth").toReal());
    put("grid.cellHeight", grid->property("cellHeight").toReal());
    settle(500);
    put("rss.after", residentMiB());
    // Comes after the last step that can fail, so a run that stops early writes no description.
    writeFloorFile(floorFile, grid, vm->cardResults(), target);
    return true;
}

} // namespace

int runSearchPage(const QUrl& apiUrl, Vocabulary vocabulary, const QString& floorFile) {
    RunningApp app;
    if (!app.start(apiUrl)) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }
    put("platform", qPrintable(QGuiApplication::platformName()));
    put("renderer", qPrintable(app.clock->renderer()));
    // Known by now, because start() has waited for a swapped frame.
    put("loop", app.clock->threadedRenderLoop() ? "threaded" : "basic");
    try {
        if (!app.signUp()) {
            std::fprintf(stderr, "the home tab did not show after signing up\n");
            return 1;
        }
        lumora::SearchViewModel* vm = nullptr;
        // The view-model stays null when the click, the page or the cast fails, and the check
        // below reports all of these alike.
        if (app.click(QStringLiteral("navSearch")) && app.shows(QStringLiteral("searchScreen")))
            vm = qobject_cast<lumora::SearchViewModel*>(
                app.findDeclared(QStringLiteral("searchViewModel")));
        if (!vm || !waitUntil([vm] { return vm->results()->count() > 0; }, 15000)) {
            std::fprintf(stderr, "the search page did not show its first results\n");
            return 1;
        }
        const std::optional<int> cards = measureSearches(app, vm, apiUrl, vocabulary);
        // The failing search has already been reported with its word.
        if (!cards)
            return 1;
        if (!measureGrid(app, vm, floorFile, *cards)) {
            std::fprintf(stderr, "the grid did not load or scroll through its cards\n");
            return 1;
        }
        // The token used for the separate requests comes from this store, so it is emptied only
        // after the measuring.
        lumora::test::await(app.root->container().read(lumora::secureStorageProvider)->clearAll());
    } catch (const std::exception& error) {
        // Failures thrown by the awaited tasks or by parsing an answer end here, as a message and
        // an exit status of 1.
        std::fprintf(stderr, "the search page run failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace bench

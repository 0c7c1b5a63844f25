/*
 * Turns the wheel over a grid at the pace of its drawn frames, and sums up and prints the
 * resulting frame times. scrollUntil sends a notch, waits on the frame clock for the next frame
 * and asks its condition again; showsItem is such a condition for a grid view. The waits run
 * nested event loops, so they belong on the GUI thread, where loading and animation go on
 * meanwhile.
 */
#include "scrolling.h"

#include "frame_clock.h"
#include "sample_stats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

namespace bench {

// The condition is called many times, and once more after the loop, so it should be quick and
// change nothing. That last call lets a condition count that came true just as the time ran out.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    return condition();
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

void wheel(QQuickWindow* window, QPointF at, int delta) {
    // Flickable works out the wheel's speed from the events' times, as a window system stamps
    // them: a notch without one would look like the previous notch again.
    static const QElapsedTimer sinceStart = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The 1 added keeps the very first notch from carrying a time of 0, as an unstamped event
    // does.
    event.setTimestamp(quint64(sinceStart.elapsed()) + 1);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

void wheelDown(QQuickWindow* window, QPointF at) {
    wheel(window, at, -120);
}

void wheelUp(QQuickWindow* window, QPointF at) {
    wheel(window, at, 120);
}

bool scrollUntil(QQuickWindow* window, QPointF at, FrameClock& clock,
                 const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // Asked before the first notch, so nothing is sent when the condition already holds.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Counted before the notch is sent, so a frame drawn right after it is not missed. The
        // wait's result is not needed: running out of its 100 ms just leads to the next notch.
        const int shown = clock.frames();
        wheelDown(window, at);
        clock.waitForFrameAfter(shown, 100);
    }
    return true;
}

bool showsItem(QQuickItem* grid, int index) {
    const auto number = [grid](const char* name) { return grid->property(name).toReal(); };
    if (grid->property("atYEnd").toBool())
        return true;
    const qreal usable = number("width") - number("leftMargin") - number("rightMargin");
    // The view's columns are worked out from its width: 1000 less margins of 20 and 20, with cells
    // 240 wide, gives 4. Item 9 is then in row 2, whose bottom is at 3 cell heights; with cells
    // 300 high and a view 700 high it shows from contentY 200, less half a pixel for rounding. A
    // cell wider than the view still makes one column, which keeps the division below valid.
    const int columns = std::max(1, int(usable / number("cellWidth")));
    const qreal rowBottom = number("originY") + (index / columns + 1) * number("cellHeight");
    return number("contentY") + number("height") >= rowBottom - 0.5;
}

FrameFigures frameFigures(const std::vector<double>& intervals) {
    FrameFigures figures;
    // No intervals leave every figure at 0; the maximum below needs at least one.
    if (intervals.empty())
        return figures;
    figures.frames = int(intervals.size());
    figures.median = median(intervals);
    figures.p99 = percentile(intervals, 0.99);
    figures.max = *std::max_element(intervals.begin(), intervals.end());
    figures.over16 = int(std::count_if(intervals.begin(), intervals.end(),
                                       [](double ms) { return ms > 1000.0 / 60.0; }));
    figures.over50 =
        int(std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 50; }));
    return figures;
}

void put(const char* key, double value) {
    // Six significant digits: whole numbers print exactly up to 999999, while 1234567 comes out as
    // 1.23457e+06.
    std::printf("%s %.6g\n", key, value);
}

void put(const char* key, const char* text) {
    std::printf("%s %s\n", key, text);
}

void putFrames(const char* prefix, const FrameFigures& figures) {
    // Joins prefix and name, so "app" and "p99" give the line "app.p99". The temporary string
    // lives until the put() call it is passed to has returned.
    const auto key = [prefix](const char* name) { return QByteArray(prefix) + '.' + name; };
    put(key("frames").constData(), figures.frames);
    put(key("median").constData(), figures.median);
    put(key("p99").constData(), figures.p99);
    put(key("max").constData(), figures.max);
    put(key("over16").constData(), figures.over16);
    put(key("over50").constData(), figures.over50);
}

} // namespace bench

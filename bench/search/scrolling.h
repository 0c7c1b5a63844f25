#pragma once

#include <QPointF>

#include <functional>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace bench {

class FrameClock;

// Runs the event loop until `condition` holds, checking it every millisecond; false when
// `timeoutMs` passed first. (QTest::qWait sleeps 10 ms between rounds, long enough to delay the
// very events being timed.)
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);
void settle(int ms);

// One notch of a mouse wheel (120 eighths of a degree) downwards at `at`, in window coordinates.
void wheelDown(QQuickWindow* window, QPointF at);
// The same upwards.
void wheelUp(QQuickWindow* window, QPointF at);
// A notch per drawn frame, each sent once the previous frame is on screen, until `done` holds;
// false when `timeoutMs` passed first. While nothing moves (the end of the content, a page still
// loading) no frame comes, and a notch goes every 100 ms instead.
bool scrollUntil(QQuickWindow* window, QPointF at, FrameClock& clock,
                 const std::function<bool()>& done, int timeoutMs);
// Whether the grid view shows the whole row of item `index`, or is at its end.
bool showsItem(QQuickItem* grid, int index);

struct FrameFigures {
    int frames = 0; // intervals measured
    double median = 0;
    double p99 = 0;
    double max = 0;
    int over16 = 0; // intervals longer than one 60 Hz refresh (16.7 ms)
    int over50 = 0;
};
FrameFigures frameFigures(const std::vector<double>& intervals);

// The lines a measuring process hands to the report: "key value".
void put(const char* key, double value);
void put(const char* key, const char* text);
void putFrames(const char* prefix, const FrameFigures& figures);

} // namespace bench

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

class QQuickWindow;

namespace bench {

// When a window's frames reach the screen, stamped on the thread that swaps them (the render
// thread under the threaded loop: a queued stamp would include the GUI thread's own backlog),
// and which state of the scene each frame was synchronised from. The GUI thread numbers the
// changes it wants to see drawn with mark(); a frame carries the newest mark made before its
// synchronisation, when the GUI thread is blocked, so "the first frame after mark m" is exact
// even when the frame in flight started before the change.
class FrameClock : public QObject {
    Q_OBJECT
public:
    explicit FrameClock(QQuickWindow* window);

    // Milliseconds since the clock was made; comparable across threads.
    double now() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    int mark() { return ++m_mark; }
    int frames() const;
    // Swap time of the first frame synchronised after `mark`, waiting up to `timeoutMs` for it.
    std::optional<double> frameAfter(int mark, int timeoutMs);
    // Waits until more than `count` frames were swapped; false when none came in time.
    bool waitForFrameAfter(int count, int timeoutMs);
    // Times between consecutive swaps of frames [first, last).
    std::vector<double> intervals(int first, int last) const;

    bool threadedRenderLoop() const { return m_threaded; }
    // The OpenGL renderer string, or the graphics API when it is not OpenGL.
    QString renderer() const;

Q_SIGNALS:
    void swapped();

private:
    struct Frame {
        int mark;
        double swappedAt;
    };

    QQuickWindow* m_window;
    QElapsedTimer m_clock;
    std::atomic<int> m_mark{0};
    std::atomic<int> m_syncedMark{0};
    std::atomic<bool> m_threaded{false};
    mutable std::mutex m_lock;
    std::vector<Frame> m_frames;
    QString m_renderer;
};

// Resident set size of this process (VmRSS), in MiB.
double residentMiB();

} // namespace bench

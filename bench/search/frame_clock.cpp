/*
 * Records when each frame of a window was swapped and the mark it was synchronised with, and lets
 * the GUI thread wait for such frames. The window's signals are handled directly on the thread
 * that emits them, so m_lock guards the frame list and the renderer name, while the marks are
 * atomic. Waiting runs a local event loop that the swapped signal wakes. The process's resident
 * memory is read here as well.
 */
#include "frame_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThread>
#include <QTimer>

namespace bench {

FrameClock::FrameClock(QQuickWindow* window)
    : m_window(window) {
    m_clock.start();
    // A mark made between this point and the swap belongs to the next frame: if mark 5 is made
    // while a frame synchronised at 4 is being drawn, that frame is stored with 4.
    connect(
        window, &QQuickWindow::afterSynchronizing, this, [this] { m_syncedMark = m_mark.load(); },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            // Read before the lock is taken, so a wait for the lock does not shift the stamp.
            const double at = now();
            // Known only from the first swap on; until then threadedRenderLoop() answers false.
            m_threaded = QThread::currentThread() != QCoreApplication::instance()->thread();
            {
                // The lock is released before swapped is emitted. Under the basic loop the slot in
                // waitForFrameAfter runs at once on this same thread and locks again in frames(),
                // which would hang on a lock still held.
                const std::lock_guard lock(m_lock);
                m_frames.push_back({m_syncedMark.load(), at});
            }
            emit swapped();
        },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::beforeRendering, this,
        [this] {
            QOpenGLContext* context = QOpenGLContext::currentContext();
            // No OpenGL context is current under another graphics API; m_renderer then stays empty
            // and renderer() names the API.
            if (!context)
                return;
            const auto* text =
                reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
            const std::lock_guard lock(m_lock);
            m_renderer = QString::fromLatin1(text ? text : "unknown");
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

int FrameClock::frames() const {
    const std::lock_guard lock(m_lock);
    return int(m_frames.size());
}

std::optional<double> FrameClock::frameAfter(int mark, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The position is kept between rounds, so each frame is looked at once and the next wait is
    // for a frame beyond those seen.
    for (int seen = 0;;) {
        {
            const std::lock_guard lock(m_lock);
            for (; seen < int(m_frames.size()); ++seen) {
                if (m_frames[seen].mark >= mark)
                    return m_frames[seen].swappedAt;
            }
        }
        if (deadline.hasExpired() || !waitForFrameAfter(seen, int(deadline.remainingTime())))
            return std::nullopt;
    }
}

// An event loop rather than QTest::qWait: that one sleeps 10 ms between rounds, which would
// pace the wheel steps by its own clock instead of the window's.
bool FrameClock::waitForFrameAfter(int count, int timeoutMs) {
    if (frames() > count)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &FrameClock::swapped, &loop, [&] {
        if (frames() > count)
            loop.quit();
    });
    timeout.start(std::max(0, timeoutMs));
    // Counted again now that the slot is connected: a frame swapped between the first check and
    // the connection would wake nobody, and the loop would sit out its whole timeout.
    if (frames() <= count)
        loop.exec();
    return frames() > count;
}

std::vector<double> FrameClock::intervals(int first, int last) const {
    const std::lock_guard lock(m_lock);
    std::vector<double> gaps;
    last = std::min(last, int(m_frames.size()));
    // Frames 10 to 13, asked for as (10, 14), give three gaps; fewer than two frames give none.
    for (int i = first + 1; i < last; ++i)
        gaps.push_back(m_frames[i].swappedAt - m_frames[i - 1].swappedAt);
    return gaps;
}

QString FrameClock::renderer() const {
    {
        const std::lock_guard lock(m_lock);
        if (!m_renderer.isEmpty())
            return m_renderer;
    }
    switch (m_window->rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        return QStringLiteral("Qt Quick software renderer");
    case QSGRendererInterface::Vulkan:
        return QStringLiteral("Vulkan");
    default:
        return QStringLiteral("unknown");
    }
}

double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The value is in kB: "VmRSS:   204800 kB" loses its label and padding, its first field is
        // 204800, and the result is 200 MiB.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace bench

/*
 * Gives the window the same set-up from either constructor, loads its root item, and then shows it
 * transparent until a first frame has been drawn.
 */
#include "host_window.h"

#include <QQmlEngine>
#include <cstdio>

namespace lumora {

QIcon applicationIcon() {
    return QIcon::fromTheme(QString::fromLatin1(desktopEntryId),
                            QIcon(QStringLiteral(":/lumora/lumora.svg")));
}

HostWindow::HostWindow(QWindow* parent)
    : QQuickView(parent) {
    setUp();
}

HostWindow::HostWindow(QQmlEngine* engine, QWindow* parent)
    : QQuickView(engine, parent) {
    setUp();
}

void HostWindow::setUp() {
    setTitle(QStringLiteral("Lumora"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    setGeometry(QRect(origin, initialSize));
    setColor(Qt::black);
}

bool HostWindow::load(const QUrl& source) {
    setSource(source);
    if (status() == QQuickView::Ready && rootObject())
        return true;
    for (const QQmlError& error : errors())
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
    return false;
}

void HostWindow::present() {
    // A window cannot draw while hidden, so it is shown fully transparent and made opaque once
    // the first frame is on screen.
    setOpacity(0.0);
    // Connected before show() so that the first frame cannot be missed. Queued because the signal
    // can come from the render thread, single-shot because it repeats with later frames.
    connect(
        this, &QQuickWindow::frameSwapped, this,
        [this] {
            // Set before the signal, so that its slots already see firstFrameDrawn() as true.
            m_firstFrameDrawn = true;
            setOpacity(1.0);
            emit firstFrame();
        },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    show();
}

} // namespace lumora

// The yardstick of the start-up benchmark: the smallest Qt Quick program that opens a window of
// the app's size and draws one frame. Prints "first frame" once that frame is on screen.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { x: 10; y: 10; width: 1280; height: 720; visible: true\n"
                    "    Rectangle { anchors.fill: parent; color: \"#141218\" } }\n");
    auto* window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(engine.rootObjects()[0]);
    if (!window)
        return 1;
    bool reported = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&reported] {
            if (reported)
                return;
            reported = true;
            std::puts("first frame");
            std::fflush(stdout);
        },
        Qt::QueuedConnection);
    return QGuiApplication::exec();
}

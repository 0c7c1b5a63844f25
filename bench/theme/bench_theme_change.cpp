// Prints frame times while the theme switches between light and dark (the 200 ms blend), on a
// window of 2,000 delegates that each bind five theme colours, and the CPU time the process
// spends per frame meanwhile. The scene is drawn by the same window the tests use.
#include "sample_stats.h"
#include "support/ui_harness.h"

#include "core/theme/theme_controller.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumora;
using namespace lumora::test;

namespace {

double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QByteArray scene(int delegates) {
    return QByteArrayLiteral(R"(
import QtQuick
import Lumora

Rectangle {
    color: Theme.current.scheme.surface
    Flow {
        anchors.fill: parent
        Repeater {
            model: )") + QByteArray::number(delegates) +
           QByteArrayLiteral(R"(
            delegate: Rectangle {
                width: 32; height: 22
                color: Theme.current.scheme.surfaceContainer
                border.color: Theme.current.scheme.outline
                Rectangle {
                    x: 3; y: 3; width: 8; height: 8
                    color: Theme.current.scheme.primary
                }
                Rectangle {
                    x: 14; y: 3; width: 8; height: 8
                    color: Theme.current.scheme.secondaryContainer
                }
                Text {
                    x: 3; y: 10
                    text: "A"
                    font.pixelSize: 9
                    color: Theme.current.scheme.onSurface
                }
            }
        }
    }
}
)");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication application(argc, argv);
    int switches = 20;
    if (const qsizetype at = application.arguments().indexOf(QStringLiteral("--switches"));
        at >= 0 && at + 1 < application.arguments().size())
        switches = std::max(2, application.arguments()[at + 1].toInt());
    constexpr int delegates = 2000;

    ThemeScope theme(ThemeMode::Light);
    UiHarness ui(QSize(1280, 720));
    if (!ui.loadInline(scene(delegates))) {
        std::fprintf(stderr, "the scene did not load: %s\n", qPrintable(ui.errors()));
        return 1;
    }
    UiHarness::settle(300);

    std::vector<double> frames;
    std::vector<double> cpuPerFrame;
    std::vector<double> framesPerSwitch;
    QElapsedTimer clock;
    clock.start();
    double lastSwap = -1;
    bool recording = false;
    int framesThisSwitch = 0;
    QObject::connect(ui.view(), &QQuickWindow::frameSwapped, ui.view(), [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (recording && lastSwap >= 0)
            frames.push_back(now - lastSwap);
        if (recording)
            ++framesThisSwitch;
        lastSwap = now;
    });

    for (int i = 0; i < switches; ++i) {
        const ThemeMode next = i % 2 == 0 ? ThemeMode::Dark : ThemeMode::Light;
        framesThisSwitch = 0;
        lastSwap = -1;
        recording = true;
        const double cpuBefore = cpuMilliseconds();
        if (!theme.setMode(next)) {
            std::fprintf(stderr, "the theme transition did not finish\n");
            return 1;
        }
        UiHarness::settle(30);
        recording = false;
        const double cpu = cpuMilliseconds() - cpuBefore;
        framesPerSwitch.push_back(framesThisSwitch);
        if (framesThisSwitch > 0)
            cpuPerFrame.push_back(cpu / framesThisSwitch);
    }
    if (frames.empty()) {
        std::fprintf(stderr, "no frame was drawn during the transitions\n");
        return 1;
    }

    std::printf("theme change with %d delegates binding five colours each, %d switches "
                "(platform %s)\n",
                delegates, switches, qPrintable(QGuiApplication::platformName()));
    std::printf("  frame interval during the 200 ms blend: median %.1f ms, p90 %.1f ms, "
                "max %.1f ms (%zu frames)\n",
                bench::median(frames), bench::percentile(frames, 0.9),
                *std::max_element(frames.begin(), frames.end()), frames.size());
    std::printf("  frames drawn per switch: median %.0f\n", bench::median(framesPerSwitch));
    std::printf("  process CPU time per frame: median %.1f ms\n", bench::median(cpuPerFrame));
    return 0;
}

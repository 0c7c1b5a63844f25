// Prints frame times while the theme switches between light and dark (the 200 ms blend), on a
// window of 2,000 delegates that each bind five theme colours, and the CPU time the process
// spends per frame meanwhile. The scene is drawn by the same window the tests use. A second run
// hides the delegates, so that nothing is drawn and the CPU time per step of the blend is what
// the bindings cost.
#include "bench_options.h"
#include "sample_stats.h"
#include "support/ui_harness.h"

#include "core/theme/theme_controller.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>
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

QByteArray scene(int delegates, bool hidden) {
    return QByteArrayLiteral(R"(
import QtQuick
import Lumora.Core

Rectangle {
    color: Theme.scheme.surface
    Flow {
        anchors.fill: parent
        visible: )") +
           (hidden ? "false" : "true") + QByteArrayLiteral(R"(
        Repeater {
            model: )") +
           QByteArray::number(delegates) + QByteArrayLiteral(R"(
            delegate: Rectangle {
                width: 32; height: 22
                color: Theme.scheme.surfaceContainer
                border.color: Theme.scheme.outline
                Rectangle {
                    x: 3; y: 3; width: 8; height: 8
                    color: Theme.scheme.primary
                }
                Rectangle {
                    x: 14; y: 3; width: 8; height: 8
                    color: Theme.scheme.secondaryContainer
                }
                Text {
                    x: 3; y: 10
                    text: "A"
                    font.pixelSize: 9
                    color: Theme.scheme.onSurface
                }
            }
        }
    }
}
)");
}

struct Figures {
    std::vector<double> frames;      // ms between two drawn frames during a blend
    std::vector<double> cpuPerFrame; // ms of process CPU per drawn frame, one value per switch
    std::vector<double> cpuPerStep;  // ms of process CPU per step of the blend, one per switch
    std::vector<double> framesPerSwitch;
};

// Switches the mode `switches` times and records what each blend cost.
std::optional<Figures> measure(bool hidden, int switches, int delegates) {
    ThemeScope theme(ThemeMode::Light);
    UiHarness ui(QSize(1280, 720));
    if (!ui.loadInline(scene(delegates, hidden))) {
        std::fprintf(stderr, "the scene did not load: %s\n", qPrintable(ui.errors()));
        return std::nullopt;
    }
    UiHarness::settle(300);

    Figures figures;
    QElapsedTimer clock;
    clock.start();
    double lastSwap = -1;
    bool recording = false;
    int framesThisSwitch = 0;
    int stepsThisSwitch = 0;
    QObject::connect(ui.view(), &QQuickWindow::frameSwapped, ui.view(), [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (recording && lastSwap >= 0)
            figures.frames.push_back(now - lastSwap);
        if (recording)
            ++framesThisSwitch;
        lastSwap = now;
    });
    QObject::connect(theme.controller(), &ThemeController::currentChanged, ui.view(), [&] {
        if (recording)
            ++stepsThisSwitch;
    });

    for (int i = 0; i < switches; ++i) {
        const ThemeMode next = i % 2 == 0 ? ThemeMode::Dark : ThemeMode::Light;
        framesThisSwitch = 0;
        stepsThisSwitch = 0;
        lastSwap = -1;
        recording = true;
        const double cpuBefore = cpuMilliseconds();
        if (!theme.setMode(next)) {
            std::fprintf(stderr, "the theme transition did not finish\n");
            return std::nullopt;
        }
        UiHarness::settle(30);
        recording = false;
        const double cpu = cpuMilliseconds() - cpuBefore;
        figures.framesPerSwitch.push_back(framesThisSwitch);
        if (framesThisSwitch > 0)
            figures.cpuPerFrame.push_back(cpu / framesThisSwitch);
        if (stepsThisSwitch > 0)
            figures.cpuPerStep.push_back(cpu / stepsThisSwitch);
    }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication application(argc, argv);
    const int switches =
        bench::countOption(application.arguments(), QStringLiteral("--switches"), 20, 2);
    constexpr int delegates = 2000;

    const auto drawn = measure(false, switches, delegates);
    const auto hidden = measure(true, switches, delegates);
    if (!drawn || !hidden)
        return 1;
    if (drawn->frames.empty() || hidden->cpuPerStep.empty()) {
        std::fprintf(stderr, "no frame was drawn during the transitions\n");
        return 1;
    }
    const auto& frames = drawn->frames;
    std::printf("theme change with %d delegates binding five colours each, %d switches "
                "(platform %s)\n",
                delegates, switches, qPrintable(QGuiApplication::platformName()));
    std::printf("  frame interval during the 200 ms blend: median %.1f ms, p90 %.1f ms, "
                "max %.1f ms (%zu frames, median %.0f per switch)\n",
                bench::median(frames), bench::percentile(frames, 0.9),
                *std::max_element(frames.begin(), frames.end()), frames.size(),
                bench::median(drawn->framesPerSwitch));
    std::printf("  process CPU time per drawn frame: median %.1f ms\n",
                bench::median(drawn->cpuPerFrame));
    std::printf("  delegates hidden (bindings only, nothing drawn): CPU time per step of the "
                "blend: median %.2f ms\n",
                bench::median(hidden->cpuPerStep));
    return 0;
}

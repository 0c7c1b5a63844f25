// Prints the time from pressing "Se connecter" to the first frame drawn with the home tab, over a
// number of sign-ins (default 10) against a real lumora-server on loopback. The account is
// registered once; every run signs in from a fresh start and signs out again.
#include "bench_options.h"
#include "features/auth/data/auth_providers.h"
#include "sample_stats.h"
#include "support/app_run.h"
#include "support/await_task.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumora;
using namespace lumora::test;

// Registers one account on a fresh server, then times one sign-in per run, each with a new AppRun.
// All of them share the server, the preferences file and the keyring service, so every step that
// signs in must sign out before the next AppRun is built.
int main(int argc, char** argv) {
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication application(argc, argv);
    const int runs = bench::countOption(application.arguments(), QStringLiteral("--runs"), 10);

    LocalServer server;
    if (!server.start()) {
        std::fprintf(stderr, "lumora-server did not start:\n%s\n", qPrintable(server.output()));
        return 1;
    }
    const QUrl api(server.baseUrl().toString() + QStringLiteral("/api/v1"));
    QTemporaryDir dir;
    const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
    const QString service = freshKeyringService(QStringLiteral("lumora-bench-login"));
    const QString email = QStringLiteral("bench@example.org");
    const QString password = QStringLiteral("password1");
    {
        // The block ends this AppRun before the timed runs start, so registration shares no app
        // instance with them.
        AppRun run(api, service, prefs);
        if (!run.load()) {
            std::fprintf(stderr, "the app did not load: %s\n", qPrintable(run.ui->errors()));
            return 1;
        }
        try {
            AuthNotifier* auth = run.container.read(authStateProvider);
            await(auth->registerAccount(
                {.name = QStringLiteral("Bench"), .email = email, .password = password}));
            // Without this logout the first timed run could find a stored session in place of the
            // login page it waits for.
            await(auth->logout());
        } catch (...) {
            std::fprintf(stderr, "could not register the bench account\n");
            return 1;
        }
    }

    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        AppRun run(api, service, prefs);
        if (!run.load() || !run.shows(QStringLiteral("loginScreen"))) {
            std::fprintf(stderr, "run %d: the login page did not show\n", i);
            return 1;
        }
        run.setText(QStringLiteral("loginEmail"), email);
        run.setText(QStringLiteral("loginPassword"), password);
        bool homeDrawn = false;
        QElapsedTimer clock;
        // Only the visibility of homeScreen is asked for, so a frame whose contents are still
        // loading already counts. The lookup gives null while the screen does not exist, hence the
        // check. An unstarted clock rejects frames drawn before the click, and the flag keeps
        // later frames from adding a second sample.
        QObject::connect(run.ui->view(), &QQuickWindow::frameSwapped, run.ui->view(), [&] {
            QQuickItem* home = run.ui->find(QStringLiteral("homeScreen"));
            if (!homeDrawn && clock.isValid() && home && home->isVisible()) {
                homeDrawn = true;
                samples.push_back(clock.nsecsElapsed() / 1e6);
            }
        });
        // Starting before the click includes its handling in the time; the wait below runs the
        // events that deliver the frames.
        clock.start();
        if (!run.ui->click(QStringLiteral("loginSubmit")) ||
            !UiHarness::waitFor([&] { return homeDrawn; }, 10000)) {
            std::fprintf(stderr, "run %d: the home tab was not drawn\n", i);
            return 1;
        }
        // Awaited while the run still exists, because the container that holds the notifier
        // belongs to it.
        await(run.container.read(authStateProvider)->logout());
    }

    // Reached only when every run succeeded, so there is one sample per run. The median is little
    // moved by a single slow sign-in, which shows up in the maximum instead.
    std::printf("sign-in, \"Se connecter\" to the home tab's first frame, %d runs: median %.1f ms "
                "(min %.1f, max %.1f)\n",
                runs, bench::median(samples), *std::min_element(samples.begin(), samples.end()),
                *std::max_element(samples.begin(), samples.end()));
    return 0;
}

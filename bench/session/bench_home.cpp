// Prints the time from pressing "Se connecter" to the first frame of the home page with all of
// its sections filled (statistics, every goal's progress, recent cards), over a number of
// sign-ins (default 10) with the demo account of a real lumora-server on loopback, and the
// requests the app made on the way.
#include "bench_options.h"
#include "features/auth/data/auth_providers.h"
#include "features/home/presentation/screens/home_view_model.h"
#include "sample_stats.h"
#include "support/app_run.h"
#include "support/await_task.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace lumora;
using namespace lumora::test;

namespace {

// Requests the app sends, as "METHOD /path", from the API client's debug lines.
QStringList g_requests;
// Receives whatever countRequests does not keep, and is installed again once the runs are over.
QtMessageHandler g_previousHandler = nullptr;

// Installed as Qt's message handler. Debug lines of the lumora.api category are swallowed, and
// those that start with "request " are stored without these 8 characters. Everything else is
// passed on, including warnings of the same category.
void countRequests(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg && qstrcmp(context.category, "lumora.api") == 0) {
        if (message.startsWith(QStringLiteral("request ")))
            g_requests.append(message.mid(8));
        return;
    }
    g_previousHandler(type, context, message);
}

// Every section shows its content and every goal tile its count.
bool homeFilled(AppRun& run) {
    // Called on every frame of the sign-in, so a view model that does not exist yet simply means
    // that the page is not filled.
    auto* home = run.ui->findAs<HomeViewModel>(QStringLiteral("homeViewModel"));
    if (!home || !run.ui->find(QStringLiteral("homeScreen"))->isVisible())
        return false;
    using Section = HomeViewModel::Section;
    if (home->stats() != Section::Ready || home->goals() != Section::Ready ||
        home->recent() != Section::Ready)
        return false;
    // Ready sections are not enough, since a tile may still lack its count on screen. Tiles are
    // looked up by index as goalTile0, goalTile1 and so on; with no goals the loop does nothing
    // and the page counts as filled.
    for (int i = 0; i < home->goalItems().size(); ++i) {
        QQuickItem* tile = run.ui->find(QStringLiteral("goalTile%1").arg(i));
        auto* count = tile ? tile->findChild<QQuickItem*>(QStringLiteral("goalCount")) : nullptr;
        if (!count || !count->isVisible())
            return false;
    }
    return true;
}

} // namespace

// One server serves all runs, while each run builds a new AppRun, signs in, waits for the filled
// page and signs out. Any failure ends the program with status 1 before figures are printed, so
// the medians cover complete series only.
int main(int argc, char** argv) {
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication application(argc, argv);
    const int runs = bench::countOption(application.arguments(), QStringLiteral("--runs"), 10);

    LocalServer server;
    if (!server.startWithDemoAccount()) {
        std::fprintf(stderr, "lumora-server did not start:\n%s\n", qPrintable(server.output()));
        return 1;
    }
    const QUrl api = server.apiUrl();
    QTemporaryDir dir;
    // The preferences file and the keyring service are shared by all runs, so whatever a run
    // leaves in them is there for the next one.
    const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
    const QString service = freshKeyringService(QStringLiteral("lumora-bench-home"));
    // countRequests works from debug lines, so the category's debug output is enabled before the
    // first run.
    QLoggingCategory::setFilterRules(QStringLiteral("lumora.api.debug=true"));
    g_previousHandler = qInstallMessageHandler(countRequests);

    std::vector<double> samples;
    std::vector<double> requestCounts;
    QStringList firstRunRequests;
    for (int i = 0; i < runs; ++i) {
        AppRun run(api, service, prefs);
        run.ui->resize(QSize(900, 900));
        if (!run.load() || !run.shows(QStringLiteral("loginScreen"))) {
            std::fprintf(stderr, "run %d: the login page did not show\n", i);
            return 1;
        }
        run.setText(QStringLiteral("loginEmail"), QString::fromLatin1(LocalServer::demoEmail));
        run.setText(QStringLiteral("loginPassword"),
                    QString::fromLatin1(LocalServer::demoPassword));
        bool filled = false;
        QElapsedTimer clock;
        // frameSwapped follows the presentation of a frame, so the sample ends at the first
        // presented frame for which homeFilled holds. The view as context object brings the lambda
        // to the view's thread even if a render thread emits the signal. The clock is invalid
        // until started, which keeps frames of the login page out, and the flag limits each run to
        // one sample.
        QObject::connect(run.ui->view(), &QQuickWindow::frameSwapped, run.ui->view(), [&] {
            if (!filled && clock.isValid() && homeFilled(run)) {
                filled = true;
                samples.push_back(clock.nsecsElapsed() / 1e6);
            }
        });
        // Clearing here leaves out the requests made while the app and its login page loaded.
        g_requests.clear();
        // Started before the click, so the handling of the click itself is part of the time.
        clock.start();
        if (!run.ui->click(QStringLiteral("loginSubmit")) ||
            !UiHarness::waitFor([&] { return filled; }, 15000)) {
            auto* home = run.ui->findAs<HomeViewModel>(QStringLiteral("homeViewModel"));
            std::fprintf(stderr, "run %d: the home page was not filled (%s)\n", i,
                         home ? qPrintable(QStringLiteral("sections %1 %2 %3")
                                               .arg(int(home->stats()))
                                               .arg(int(home->goals()))
                                               .arg(int(home->recent())))
                              : "no home page");
            std::fprintf(stderr, "requests: %s\n", qPrintable(g_requests.join(", ")));
            return 1;
        }
        // Anything sent just after the page filled belongs to the landing too.
        UiHarness::settle(500);
        // Counted after the settling time but before the logout, whose own requests therefore stay
        // out of the figure.
        requestCounts.push_back(g_requests.size());
        if (i == 0)
            firstRunRequests = g_requests;
        // The next run expects the login page, so the session must be closed before this AppRun
        // goes away.
        await(run.container.read(authStateProvider)->logout());
    }
    qInstallMessageHandler(g_previousHandler);

    // A completed loop has left exactly one sample per run, and min_element and max_element need
    // at least one to be dereferenced.
    std::printf("home page, \"Se connecter\" to the first frame with statistics, every goal's "
                "progress and the recent cards, %d runs: median %.1f ms (min %.1f, max %.1f)\n",
                runs, bench::median(samples), *std::min_element(samples.begin(), samples.end()),
                *std::max_element(samples.begin(), samples.end()));
    std::printf("requests from \"Se connecter\" to half a second after: median %.0f; first run:\n",
                bench::median(requestCounts));
    // Groups equal requests and sorts them by text: two "GET /a" and one "GET /b" print as 2 × GET
    // /a, then 1 × GET /b.
    std::map<QString, int> byPath;
    for (const QString& request : firstRunRequests)
        ++byPath[request];
    for (const auto& [request, count] : byPath)
        std::printf("  %d × %s\n", count, qPrintable(request));
    return 0;
}

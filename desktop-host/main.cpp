// lumora: owns the process, the window and the UI engine, and runs the app inside them.
#include "desktop_dialogs.h"
#include "host_arguments.h"
#include "host_window.h"

#include "core/error.h"
#include "core/startup/platform_services.h"
#include "main.h"

#ifdef Q_OS_WIN
#include "program_entry.h"
#include "windows_host.h"
#endif

#include <QCoroTask>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlComponent>
#include <QQmlEngine>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    // Before Qt: a console for the output where there should be one, COM in apartment mode,
    // and the arguments from the UTF-16 command line (argv is in the ANSI code page there).
    const lumora::win32::ProgramSession windowsSession;
    const QStringList arguments = lumora::argumentsFromUtf8(windowsSession.arguments());
#else
    const QStringList arguments = lumora::hostArguments(argc, argv);
    lumora::preferDesktopFileDialogs();
#endif
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Lumora"));
    QGuiApplication::setApplicationName(QStringLiteral("lumora"));
    // The desktop entry the window belongs to; its icon comes once the window is on screen.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(lumora::desktopEntryId));

    // The font database (the system's font configuration and its font list) is read on a
    // worker thread while the engine and the window are made, instead of by the first text.
    const std::jthread fontDatabase([] { QFontDatabase::families(); });

    lumora::registerPlatformServices(lumora::defaultPlatformServices());

    // The engine comes before the window, so that its QML can compile while the window is made.
    auto engine = std::make_unique<QQmlEngine>();

    // The app's entry is asynchronous; the first frame waits for it.
    std::unique_ptr<lumora::AppRoot> root;
    std::exception_ptr failure;
    QEventLoop startup;
    auto run = [&]() -> QCoro::Task<> {
        try {
            root = co_await lumora::appMain(
                *engine,
                lumora::StartupOptions::parse(arguments, QProcessEnvironment::systemEnvironment()));
        } catch (...) {
            failure = std::current_exception();
        }
        startup.quit();
    };
    auto task = run();
    if (!root && !failure)
        startup.exec();
    if (failure) {
        std::fprintf(stderr, "Démarrage impossible : %s\n", qPrintable(lumora::errorText(failure)));
        return 1;
    }

    // Making the window probes the OpenGL driver, which holds this thread for tens of
    // milliseconds: the root's QML starts compiling meanwhile on the engine's loader thread, as
    // far as it goes without this thread (plug-ins initialise here), and the load below finishes.
    const QUrl appUrl(QString::fromLatin1(lumora::lumoraAppUrl));
    QQmlComponent precompiled(engine.get(), appUrl, QQmlComponent::Asynchronous);
    auto window = std::make_unique<lumora::HostWindow>(engine.get());
    if (!window->load(appUrl))
        return 1;
    // The start-up benchmark times the process up to this line.
    if (qEnvironmentVariableIsSet("LUMORA_REPORT_FIRST_FRAME"))
        QObject::connect(window.get(), &lumora::HostWindow::firstFrame, [] {
            std::puts("first frame");
            std::fflush(stdout);
        });
#ifdef Q_OS_WIN
    // Goes before the window: its filter must not see the window's last messages.
    auto titleBar = std::make_unique<lumora::WindowsTitleBar>(*window);
#endif
    // The icon (from the icon theme once installed, else the bundled SVG) only shows in the task
    // bar and the title bar: looking it up in the theme and loading the SVG plug-ins waits until
    // the first frame is drawn.
    QObject::connect(
        window.get(), &lumora::HostWindow::firstFrame, &application,
        [] { QGuiApplication::setWindowIcon(lumora::applicationIcon()); },
        Qt::SingleShotConnection);
    window->present();
    const int status = QGuiApplication::exec();
#ifdef Q_OS_WIN
    titleBar.reset();
#endif
    // The window and its engine go before the app root they draw from.
    window.reset();
    engine.reset();
    return status;
}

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
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlEngine>
#include <cstdio>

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
    // The desktop entry the window belongs to, and its icon (from the icon theme once installed).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(lumora::desktopEntryId));
    QGuiApplication::setWindowIcon(lumora::applicationIcon());

    lumora::registerPlatformServices(lumora::defaultPlatformServices());

    auto window = std::make_unique<lumora::HostWindow>();
    if (!window->engine()) {
        std::fputs("Impossible de créer le moteur d'interface.\n", stderr);
        return 1;
    }

    // The app's entry is asynchronous; the first frame waits for it.
    std::unique_ptr<lumora::AppRoot> root;
    std::exception_ptr failure;
    QEventLoop startup;
    auto run = [&]() -> QCoro::Task<> {
        try {
            root = co_await lumora::appMain(
                *window->engine(),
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

    if (!window->load(QUrl(QString::fromLatin1(lumora::lumoraAppUrl))))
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
    window->present();
    const int status = QGuiApplication::exec();
#ifdef Q_OS_WIN
    titleBar.reset();
#endif
    window.reset(); // the engine goes before the app root it draws from
    return status;
}

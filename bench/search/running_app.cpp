/*
 * Starts the app on its host window, signs a new account up and finds, waits for and clicks items
 * by object name. start() must succeed before the other methods are used, since they reach through
 * the window, app root and clock it creates. Visible items are sought through the tree of visual
 * children, and the waits keep the event loop running so that pages can appear meanwhile. The
 * helpers at the end prepare the process's folders and names and print what it runs on.
 */
#include "running_app.h"

#include "scrolling.h"

#include "core/startup/platform_services.h"
#include "features/auth/data/auth_providers.h"
#include "support/await_task.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <cstdio>
#include <thread>

namespace bench {

namespace {

// Looks at an item's own QObject children first, then goes down its visual children, as a
// non-visual object is not among childItems(). Unlike findItem it enters hidden items too. Null
// when nothing matches.
QObject* findDeclaredIn(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    if (QObject* found = item->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return found;
    for (QQuickItem* child : item->childItems()) {
        if (QObject* found = findDeclaredIn(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

RunningApp::~RunningApp() {
    // The clock holds a bare pointer to the window, so it goes first.
    clock.reset();
    window.reset(); // the engine goes before the app root it draws from
}

bool RunningApp::start(const QUrl& apiUrl) {
    lumora::registerPlatformServices(lumora::defaultPlatformServices());
    window = std::make_unique<lumora::HostWindow>();
    lumora::StartupOptions options;
    options.apiUrl = apiUrl;
    // Only the path changes: a base address ending in /api/v1 gives the same server with /carddb.
    // An address without that part is passed on as it is.
    options.cardDbUrl =
        QUrl(apiUrl.toString().replace(QStringLiteral("/api/v1"), QStringLiteral("/carddb")));
    options.prefsFile = dir.filePath(QStringLiteral("prefs.ini"));
    root = lumora::test::await(lumora::appMain(*window->engine(), options));
    if (!window->load(QUrl(QString::fromLatin1(lumora::lumoraAppUrl))))
        return false;
    // Made between loading and presenting, so the wait for more than 0 frames cannot miss the
    // first one.
    clock = std::make_unique<FrameClock>(window.get());
    window->present();
    return clock->waitForFrameAfter(0, 15000);
}

bool RunningApp::signUp() {
    lumora::AuthNotifier* auth = root->container().read(lumora::authStateProvider);
    // The stored session may still be loading, and until that ends the state does not tell whether
    // someone is signed in. One who is gets logged out first, so the registration starts signed
    // out.
    if (!waitUntil([auth] { return !auth->state().isLoading(); }, 15000))
        return false;
    if (lumora::isSignedIn(auth->state()))
        lumora::test::await(auth->logout());
    lumora::test::await(auth->registerAccount({.name = QStringLiteral("Bench"),
                                               .email = QStringLiteral("bench@example.org"),
                                               .password = QStringLiteral("password1")}));
    return shows(QStringLiteral("homeScreen"));
}

QQuickItem* RunningApp::find(const QString& name) const {
    return findItem(window->contentItem(), name);
}

bool RunningApp::shows(const QString& name) const {
    return waitUntil([&] { return find(name) != nullptr; }, 15000);
}

QObject* RunningApp::findDeclared(const QString& name) const {
    return findDeclaredIn(window->contentItem(), name);
}

bool RunningApp::click(const QString& name) {
    QQuickItem* item = find(name);
    if (!item)
        return false;
    // Scene coordinates are the window's own, so the centre can be used as it is. True means the
    // click was sent, not that anything reacted; callers follow it with shows().
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(item).toPoint());
    return true;
}

void useThrowAwayFolders(const QString& home) {
    // Lines go out one by one even into a pipe, where stdout would otherwise be buffered in
    // blocks. This must come before anything is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
}

void nameLikeTheProgram() {
    QGuiApplication::setOrganizationName(QStringLiteral("Lumora"));
    QGuiApplication::setApplicationName(QStringLiteral("lumora"));
}

// Call it after start(): the render loop is known only once a frame was swapped.
void printMachine(const RunningApp& app) {
    std::printf("window 1280 x 720 (platform %s), %s, %s render loop, %u cores\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(app.clock->renderer()),
                app.clock->threadedRenderLoop() ? "threaded" : "basic",
                std::thread::hardware_concurrency());
}

QPointF centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// Pages a StackView keeps below the current one are hidden: a visible match is the one shown.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // isVisible() is false below a hidden parent as well, so a hidden page's whole subtree is
    // skipped here.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace bench

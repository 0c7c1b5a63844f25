/*
 * Drives QML scenes and a real server process for UI tests. ThemeScope installs a root provider
 * container on temporary preferences and owns the theme controller. UiHarness owns one window:
 * both loaders end in show(), after which items can be found, clicked, typed into and
 * photographed. Its waits spin the event loop, so timers and animations advance meanwhile.
 * LocalServer runs the server program and learns its port from its output; its own waits block on
 * the process instead.
 */
#include "support/ui_harness.h"

#include "support/await_task.h"

#include "core/startup/image_cache.h"
#include "core/storage/storage_providers.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_notifier.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace lumora::test {

ThemeScope::ThemeScope(ThemeMode mode) {
    ProviderContainer::setRoot(&m_container);
    auto prefs = await(PrefsStorage::init(m_dir.filePath("prefs.ini")));
    // The override is in place before the controller is built and before setMode() first reads
    // themeProvider, so preferences they read through the container come from the temporary file.
    m_container.overrideWith(prefsStorageProvider, prefs);
    m_controller = std::make_unique<ThemeController>(&m_container);
    setMode(mode);
}

ThemeScope::~ThemeScope() {
    // Members are destroyed only after this body, so the explicit reset ends the controller while
    // its container is still the root.
    m_controller.reset();
    // Another container may have become root since; that one is left in place.
    if (ProviderContainer::root() == &m_container)
        ProviderContainer::setRoot(nullptr);
}

bool ThemeScope::setMode(ThemeMode mode) {
    await(m_container.read(themeProvider)->setThemeMode(mode));
    // False means the transition was still running when waitFor's default five seconds ran out.
    return UiHarness::waitFor([this] { return !m_controller->isAnimating(); });
}

UiHarness::UiHarness(QSize size)
    : m_view(std::make_unique<QQuickView>()) {
    // Module resources live under qrc:/<URI>/, so the resource root is the import path.
    m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
    // Card pictures as the app loads them, without a disk cache.
    installCardImages(*m_view->engine(), {}, 0);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
}

UiHarness::~UiHarness() {
    // The scene goes first, with everything it deletes later (delegates, popups), while its
    // window still exists; nothing of it may be left for the next event loop a test runs.
    m_view->hide();
    m_view->setSource({});
    // Deferred deletions normally wait for an event loop; this runs them at once, for all objects
    // of the thread. The second call collects what destroying the view has posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_view.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQmlEngine* UiHarness::engine() const {
    return m_view->engine();
}

QQuickItem* UiHarness::rootItem() const {
    return m_view->rootObject();
}

void UiHarness::resize(QSize size) {
    m_view->resize(size);
    settle();
}

bool UiHarness::load(const QUrl& url) {
    m_view->setSource(url);
    return show();
}

bool UiHarness::loadInline(const QByteArray& qml, const QUrl& baseUrl) {
    QQmlComponent component(m_view->engine());
    component.setData(qml, baseUrl);
    if (component.isError()) {
        m_errors = component.errorString();
        return false;
    }
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        m_errors = component.errorString();
        return false;
    }
    // The component is a local that ends with this function, so the view is given a null one and
    // keeps only the item.
    m_view->setContent(baseUrl, nullptr, item);
    return show();
}

bool UiHarness::show() {
    if (m_view->status() == QQuickView::Error || !m_view->rootObject()) {
        QStringList lines;
        // These are the errors of setSource(); loadInline() has already reported its own
        // component's errors before it gets here.
        for (const QQmlError& error : m_view->errors())
            lines << error.toString();
        m_errors = lines.join('\n');
        return false;
    }
    m_view->show();
    m_view->requestActivate();
    if (!QTest::qWaitForWindowExposed(m_view.get())) {
        m_errors = QStringLiteral("the window was never exposed");
        return false;
    }
    // Key events go to the active window only.
    if (!QTest::qWaitForWindowActive(m_view.get())) {
        m_errors = QStringLiteral("the window never became active");
        return false;
    }
    settle();
    return true;
}

namespace {

// An item is tested before its children, and children in childItems() order, so with duplicate
// names the first in that walk wins.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// A non-visual object (a view-model, a timer) declared inside any item of the visual tree.
QObject* findDeclared(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    // Direct children are enough here, because the recursion below visits the child items and
    // looks at theirs in turn.
    if (QObject* found = item->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return found;
    for (QQuickItem* child : item->childItems()) {
        if (QObject* found = findDeclared(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem* UiHarness::find(const QString& objectName) const {
    return findItem(m_view->contentItem(), objectName);
}

// Goes from visual items to the root object, then to its QObject descendants. The last pass walks
// the visual tree again for objects declared in items that are shown in the window but are not
// QObject descendants of the root. A visual item therefore wins over a non-visual object of the
// same name.
QObject* UiHarness::findObject(const QString& objectName) const {
    if (QQuickItem* item = find(objectName))
        return item;
    QObject* root = m_view->rootObject();
    if (!root)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    if (QObject* found = root->findChild<QObject*>(objectName))
        return found;
    return findDeclared(m_view->contentItem(), objectName);
}

bool UiHarness::popupsClosed(int timeoutMs) const {
    return waitFor(
        [this] {
            // The overlay and popup item classes are private to Qt Quick Controls, so they are
            // recognised by class name rather than by a cast.
            for (QQuickItem* layer : m_view->contentItem()->childItems())
                if (layer->inherits("QQuickOverlay"))
                    for (QQuickItem* child : layer->childItems())
                        if (child->isVisible() && child->inherits("QQuickPopupItem"))
                            return false;
            return true;
        },
        timeoutMs);
}

bool UiHarness::click(QQuickItem* item, Qt::MouseButton button) {
    // Layouts place their items when the window polishes, before its next frame: a click
    // computed from geometry not yet polished would land where the item is not.
    QQuickTest::qWaitForPolish(m_view.get());
    if (!item || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        return false;
    // Only the centre has to be inside the window, so a partly visible item can be clicked.
    // Nothing checks what lies on top: true means the click was sent, and an item covering the
    // centre may receive it.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(0, 0), m_view->size()).contains(centre))
        return false;
    QTest::mouseClick(m_view.get(), button, Qt::NoModifier, centre.toPoint());
    settle(10);
    return true;
}

void UiHarness::typeText(const QString& text) {
    // QTest::keyClicks exists for widgets only: send one key event with its text per character.
    for (const QChar ch : text) {
        // Qt's key codes match upper-case ASCII: 'a' (0x61) becomes 'A' (0x41), which is
        // Qt::Key_A. A character such as 'é' (0xE9) has Key_unknown and is carried by the event's
        // text alone.
        const auto key = ch.unicode() < 0x80 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, m_view.get(), key, QString(ch), Qt::NoModifier);
    }
}

void UiHarness::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(m_view.get(), key, modifiers);
}

bool UiHarness::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so it is checked at least once even with a zero
    // timeout, and once more after the last wait.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

void UiHarness::settle(int ms) {
    QTest::qWait(ms);
}

QImage UiHarness::grab() const {
    return m_view->grabWindow();
}

QColor UiHarness::pixelAt(QQuickItem* item, QPointF point) const {
    if (!item)
        return {};
    const QImage image = grab();
    // Scene coordinates are logical while the image is in device pixels: at a ratio of 2, scene
    // point (10, 5) reads pixel (20, 10). A point outside the image gives an invalid colour.
    const QPointF scene = item->mapToScene(point) * image.devicePixelRatio();
    if (!image.rect().contains(scene.toPoint()))
        return {};
    return image.pixelColor(scene.toPoint());
}

QString UiHarness::screenshotDir() {
    return QStringLiteral(LUMORA_BINARY_DIR "/screenshots");
}

QString UiHarness::saveScreenshot(const QString& name) const {
    QDir().mkpath(screenshotDir());
    settle(400); // let transitions (indicator, theme blend) finish before the picture
    const QString path = screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    return grab().save(path) ? path : QString();
}

LocalServer::LocalServer() {
    // Standard error joins standard output, so start() finds the ready line, and output() the
    // messages, whichever stream they were written to.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

LocalServer::~LocalServer() {
    stop();
}

void LocalServer::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // Five seconds to exit on request, then up to five more after the kill, so this can block for
    // about ten.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_port = 0;
}

bool LocalServer::usePostgres() {
    m_wantsPostgres = !PostgresTestDatabase::clusterUri().isEmpty();
    return m_wantsPostgres;
}

QString LocalServer::databasePath() const {
    return m_database.isEmpty() ? m_dir.filePath("db.sqlite") : m_database;
}

QString LocalServer::binaryPath() {
    // The server's build puts its program under bin/; older trees had it beside its sources.
    const QString candidates[] = {QStringLiteral(LUMORA_BINARY_DIR "/bin/lumora-server"),
                                  QStringLiteral(LUMORA_BINARY_DIR "/server/lumora-server")};
    for (const QString& path : candidates) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    // With no executable found, the first candidate is still returned; isBuilt() then tests that
    // path and says no.
    return candidates[0];
}

bool LocalServer::isBuilt() {
    return QFileInfo(binaryPath()).isExecutable();
}

bool LocalServer::start(int timeoutMs, const QStringList& extraArguments) {
    if (!isBuilt() || !m_dir.isValid())
        return false;
    // A path from useDatabase() takes precedence over PostgreSQL. A database made by an earlier
    // start() is also kept, so a restarted server finds the same data.
    if (m_wantsPostgres && m_database.isEmpty()) {
        // The server loads a catalogue only into an empty database.
        QString error;
        m_postgres = extraArguments.contains(QStringLiteral("--catalogue"))
                         ? PostgresTestDatabase::empty(&error)
                         : PostgresTestDatabase::fromTemplate(binaryPath(), {}, &error);
        if (!m_postgres) {
            // No process has run yet, so the reason goes into the text that output() returns.
            m_output += error;
            return false;
        }
        m_database = m_postgres->uri();
    }
    // Port 0 lets the system pick a free port, which is why the number has to be read back from
    // the ready line.
    m_process.start(binaryPath(),
                    QStringList{"--port", "0", "--db", databasePath()} + extraArguments);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    static const QRegularExpression ready(R"(listening on http://127\.0\.0\.1:(\d+))");
    QDeadlineTimer deadline(timeoutMs);
    // Reads in steps of at most 100 ms, so a server that exits early ends the wait without using
    // up the timeout.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(100);
        m_output += QString::fromUtf8(m_process.readAll());
        const QRegularExpressionMatch match = ready.match(m_output);
        if (match.hasMatch()) {
            // isRunning() and both URLs go by this number, so they treat the server as up only
            // from here on.
            m_port = match.captured(1).toInt();
            return true;
        }
    }
    return false;
}

bool LocalServer::startWithDemoAccount(int timeoutMs) {
    return start(timeoutMs, {QStringLiteral("--demo-email"), QString::fromLatin1(demoEmail),
                             QStringLiteral("--demo-password"), QString::fromLatin1(demoPassword)});
}

QUrl LocalServer::apiUrl() const {
    return m_port > 0 ? QUrl(baseUrl().toString() + QStringLiteral("/api/v1")) : QUrl();
}

QUrl LocalServer::baseUrl() const {
    return m_port > 0 ? QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)) : QUrl();
}

} // namespace lumora::test

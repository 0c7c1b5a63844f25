#pragma once

#include "core/state/provider_container.h"
#include "core/theme/theme_state.h"
#include "support/postgres_test_database.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

namespace lumora {
class ThemeController;
}

namespace lumora::test {

// The theme that QML components draw with, on a throw-away preference file: the same provider
// wiring as start-up, with the mode chosen by the test. Create it before any QML is loaded.
class ThemeScope {
public:
    explicit ThemeScope(ThemeMode mode = ThemeMode::Light);
    ~ThemeScope();

    // Switches the mode and waits until the animated transition has finished.
    bool setMode(ThemeMode mode);
    ThemeController* controller() const { return m_controller.get(); }
    ProviderContainer* container() { return &m_container; }

private:
    QTemporaryDir m_dir;
    ProviderContainer m_container;
    std::unique_ptr<ThemeController> m_controller;
};

// One offscreen window holding a QML scene, with what a UI test does to it: find items by
// objectName, click, type, wait, read pixels and save screenshots.
class UiHarness {
public:
    explicit UiHarness(QSize size = QSize(412, 892));
    ~UiHarness();

    // Loads a QML file (or inline QML text) as the window's root item and shows the window.
    // `import Lumora` resolves. Returns false and fills errors() when loading fails.
    bool load(const QUrl& url);
    bool loadInline(const QByteArray& qml, const QUrl& baseUrl = QUrl("qrc:/test/Inline.qml"));
    QString errors() const { return m_errors; }

    QQuickView* view() const { return m_view.get(); }
    QQmlEngine* engine() const;
    QQuickItem* rootItem() const;
    void resize(QSize size);

    // Depth-first search of the visual tree from the window's content item: it covers items
    // inside Loaders, StackViews and open popups. Returns nullptr when nothing matches.
    QQuickItem* find(const QString& objectName) const;
    // Any object (a Popup, a Timer) declared in the loaded scene.
    QObject* findObject(const QString& objectName) const;
    template <class T> T* findAs(const QString& objectName) const {
        return qobject_cast<T*>(findObject(objectName));
    }

    // A click (of the left button unless told) at the centre of the item. Fails (false) when the
    // item is missing, hidden or lies outside the window, so a test cannot click something a user
    // could not.
    bool click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton);
    bool click(const QString& objectName, Qt::MouseButton button = Qt::LeftButton) {
        return click(find(objectName), button);
    }
    // Key events go to the window's focused item.
    void typeText(const QString& text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Spins the event loop until `condition` holds or the time is up.
    // Waits until no popup is open, not even one fading out (a click would land on it).
    bool popupsClosed(int timeoutMs = 5000) const;
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Lets pending animations, bindings and renders settle.
    static void settle(int ms = 50);

    QImage grab() const;
    // Colour of the window pixel at `point` in the item's coordinates.
    QColor pixelAt(QQuickItem* item, QPointF point) const;
    // Writes the window to <build>/screenshots/<name>.png and returns the file path (empty when
    // the write failed).
    QString saveScreenshot(const QString& name) const;
    static QString screenshotDir();

private:
    bool show();

    std::unique_ptr<QQuickView> m_view;
    QString m_errors;
};

// A lumora-server (from <build>/bin) on a fresh SQLite file and a free loopback port, when the
// build has one; stopped when the object goes.
class LocalServer {
public:
    LocalServer();
    ~LocalServer();

    static QString binaryPath();
    static bool isBuilt();

    // Starts the server and waits for its "listening on" line. False when it is not built or
    // did not come up. `extraArguments` go to the server (a demo account, say).
    bool start(int timeoutMs = 15000, const QStringList& extraArguments = {});
    // Starts it with the demo account (its collection, goals and wishlist) signed in by
    // demoEmail / demoPassword.
    bool startWithDemoAccount(int timeoutMs = 15000);
    // Another database file than the fresh one, set before start (two servers on one file).
    void useDatabase(const QString& path) { m_database = path; }
    // A fresh database in the PostgreSQL cluster that LUMORA_TEST_POSTGRES names instead of the
    // SQLite file, made on start (a copy of one with the catalogue loaded, unless start is given
    // a catalogue) and dropped when the object goes. False, and nothing changes, without a
    // cluster. Set before start; databasePath() is then the database's URI.
    bool usePostgres();
    QString databasePath() const;
    // Ends the server as SIGTERM does.
    void stop();
    static constexpr auto demoEmail = "demo@lumora.local";
    static constexpr auto demoPassword = "lumora-demo";
    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QUrl baseUrl() const;
    // The API's base address (baseUrl + /api/v1).
    QUrl apiUrl() const;
    QString output() const { return m_output; }

private:
    QTemporaryDir m_dir;
    // Declared before the process, so it is dropped only once the server has gone.
    std::unique_ptr<PostgresTestDatabase> m_postgres;
    bool m_wantsPostgres = false;
    QProcess m_process;
    QString m_database;
    QString m_output;
    int m_port = 0;
};

} // namespace lumora::test

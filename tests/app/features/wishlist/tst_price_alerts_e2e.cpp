// labels: e2e;keyring
// A wish's price alert reaches the desktop once per crossing: a real lumora-server, a catalogue
// refresh that lowers the price under the ceiling, and a stand-in for the desktop's notification
// service on the test's own session bus (what the app speaks to is the real D-Bus call). The app
// started again does not tell it again; the price going back up and down again does.
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/wishlist/data/wishlist_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "support/app_run.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

// Records what the app asks the notification service to show. Only this process's calls count:
// the other tests' apps run on the same session bus and may have alerts of their own.
class NotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList shown;

public slots:
    Q_SCRIPTABLE uint Notify(const QString& appName, uint, const QString&, const QString& summary,
                             const QString& body, const QStringList&, const QVariantMap&, int) {
        if (calledFromDBus() && message().service() == QDBusConnection::sessionBus().baseService())
            shown.append(appName + " | " + summary + " | " + body);
        return uint(shown.size() + 1);
    }
};

class TestPriceAlertsEndToEnd : public QObject {
    Q_OBJECT

    LocalServer m_server;
    QTemporaryDir m_dir;
    QString m_service;
    NotificationService m_notifications;

    // The demo catalogue with Goldspan Dragon's plain prices at `eur`, through the command.
    bool refreshWithGoldspanAt(const QString& eur) {
        QFile in(QStringLiteral(LUMORA_SOURCE_DIR "/server/data/catalogue/cards.json"));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QJsonArray cards = QJsonDocument::fromJson(in.readAll()).array();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QJsonObject card = cards[i].toObject();
            if (card["name"].toString() != "Goldspan Dragon")
                continue;
            QJsonObject prices = card["prices"].toObject();
            prices["eur"] = eur;
            card["prices"] = prices;
            cards[i] = card;
        }
        const QString path = m_dir.filePath("refresh.json");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(cards).toJson()) < 0)
            return false;
        out.close();
        QProcess refresh;
        refresh.start(LocalServer::binaryPath(),
                      {"refresh-catalogue", "--db", m_server.databasePath(), path});
        return refresh.waitForFinished(60000) && refresh.exitCode() == 0;
    }

    // The app signed in, its watcher looking every 100 ms, once its wishlist came.
    static QObject* watcher(AppRun& run) {
        QObject* found = nullptr;
        UiHarness::waitFor([&] { return (found = run.ui->findObject("priceAlertWatcher")); });
        if (found)
            found->setProperty("pollIntervalMs", 100);
        WishlistNotifier* wishlist = run.container.read(wishlistProvider);
        UiHarness::waitFor([&] { return wishlist->state().hasValue(); }, 10000);
        return found;
    }

private slots:
    void initTestCase() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not built in this tree");
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &m_notifications,
                                   QDBusConnection::ExportScriptableSlots));
        QVERIFY2(bus.registerService("org.freedesktop.Notifications"),
                 "another notification service holds the name on this bus");
        QVERIFY2(m_server.start(), qPrintable(m_server.output()));
        m_service = freshKeyringService("lumora-test-alerts");
    }

    void cleanupTestCase() {
        QDBusConnection::sessionBus().unregisterService("org.freedesktop.Notifications");
        if (!m_service.isEmpty())
            await(SecureStorageService(m_service).clearAll());
    }

    void oncePerCrossing() {
        const QString prefs = m_dir.filePath("prefs.ini");
        {
            AppRun run(m_server.apiUrl(), m_service, prefs);
            QVERIFY2(run.load(), qPrintable(run.ui->errors()));
            await(run.container.read(authStateProvider)
                      ->registerAccount(
                          {.name = "Alix", .email = "alix@example.org", .password = "password1"}));
            QVERIFY(run.shows("homeScreen"));
            // A plain Goldspan Dragon under 5 €: today it costs more.
            auto client = run.container.read(apiClientProvider);
            const auto found = await(client->get("/cards", {{"search", "Goldspan Dragon"}}));
            const qint64 card = found.page<CardModel>().items.front().id();
            await(client->post("/wishlist",
                               nlohmann::ordered_json{{"card_id", card}, {"max_price_eur", 5.0}}));
            QVERIFY(watcher(run));
            UiHarness::settle(300);
            QCOMPARE(m_notifications.shown.size(), 0);

            // The refresh brings it to 4 €: told once, even as the watcher keeps looking.
            QVERIFY(refreshWithGoldspanAt("4.00"));
            QVERIFY(UiHarness::waitFor([&] { return m_notifications.shown.size() == 1; }, 10000));
            QCOMPARE(m_notifications.shown.front(),
                     "Lumora | Alerte de prix : Goldspan Dragon | À 4.00 €, sous ton prix max de "
                     "5.00 €.");
            UiHarness::settle(500);
            QCOMPARE(m_notifications.shown.size(), 1);
        }
        {
            // Started again, the app does not tell it again.
            AppRun run(m_server.apiUrl(), m_service, prefs);
            QVERIFY2(run.load(), qPrintable(run.ui->errors()));
            QVERIFY(run.shows("homeScreen"));
            QVERIFY(watcher(run));
            UiHarness::settle(500);
            QCOMPARE(m_notifications.shown.size(), 1);

            // Back over the ceiling, then under it again: a new crossing, told.
            QVERIFY(refreshWithGoldspanAt("9.00"));
            WishlistNotifier* wishlist = run.container.read(wishlistProvider);
            QVERIFY(UiHarness::waitFor(
                [&] {
                    return wishlist->state().hasValue() && !wishlist->state().isLoading() &&
                           !wishlist->currentItems().front().priceAlertTriggered();
                },
                10000));
            QVERIFY(refreshWithGoldspanAt("3.50"));
            QVERIFY(UiHarness::waitFor([&] { return m_notifications.shown.size() == 2; }, 10000));
            QVERIFY(m_notifications.shown.back().contains("À 3.50 €"));
        }
    }
};

QTEST_MAIN(TestPriceAlertsEndToEnd)
#include "tst_price_alerts_e2e.moc"

/*
 * Exercises the UI harness with small inline QML scenes, and the local server helper with a real
 * process. The scene tests load QML first and print the harness's errors if that fails, then look
 * items up by objectName to click them or read their pixels. Each test builds its own harness or
 * server, so nothing carries over from one to the next.
 */
#include "support/ui_harness.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace lumora::test;

// The harness itself: screen tests rely on it to reach items wherever screens put them.
class TestUiHarness : public QObject {
    Q_OBJECT

private slots:
    void findsItemsInsideLoadersStacksAndPopups_data() {
        QTest::addColumn<QString>("objectName");
        QTest::newRow("plain child") << "plain";
        QTest::newRow("inside a Loader") << "loaded";
        QTest::newRow("page of a StackView") << "stacked";
        // Popup content is shown in the window's overlay rather than under the item that declares
        // the popup, so a walk down from the root item alone would miss it.
        QTest::newRow("inside an open popup") << "inPopup";
    }

    void findsItemsInsideLoadersStacksAndPopups() {
        QFETCH(QString, objectName);
        UiHarness ui(QSize(300, 300));
        QVERIFY2(ui.loadInline(R"(
            import QtQuick
            import QtQuick.Controls
            Item {
                Item { Rectangle { objectName: "plain" } }
                Loader { sourceComponent: Rectangle { objectName: "loaded" } }
                StackView {
                    anchors.fill: parent
                    initialItem: Item { Item { objectName: "stacked" } }
                }
                Popup {
                    objectName: "popup"
                    visible: true
                    Item { objectName: "inPopup" }
                }
            })"),
                 qPrintable(ui.errors()));
        // Polled, because a loader, stack page or popup need not be ready the moment the scene has
        // loaded.
        QVERIFY(ui.waitFor([&] { return ui.find(objectName) != nullptr; }));
        QCOMPARE(ui.find("missing"), nullptr);
        // A Popup is a QObject but not an Item, hence the lookup by object.
        QVERIFY(ui.findObject("popup"));
    }

    void clicksOnlyWhatAUserCouldClick() {
        UiHarness ui(QSize(200, 200));
        QVERIFY2(ui.loadInline(R"(
            import QtQuick
            Item {
                property int taps: 0
                MouseArea { objectName: "shown"; width: 50; height: 50; onClicked: parent.taps++ }
                MouseArea { objectName: "hidden"; visible: false; width: 50; height: 50 }
                MouseArea { objectName: "offscreen"; x: 400; width: 50; height: 50 }
            })"),
                 qPrintable(ui.errors()));
        QVERIFY(ui.click("shown"));
        QCOMPARE(ui.rootItem()->property("taps").toInt(), 1);
        // This area has the same position and size as "shown", so a click by geometry alone would
        // land on the visible one.
        QVERIFY(!ui.click("hidden"));
        // x is 400 in a window 200 wide, so no point of the item is inside it.
        QVERIFY(!ui.click("offscreen"));
        QVERIFY(!ui.click("missing"));
    }

    void reportsLoadErrors() {
        UiHarness ui;
        QVERIFY(!ui.loadInline("import QtQuick\nItem { notAProperty: 1 }"));
        QVERIFY(ui.errors().contains("notAProperty"));
    }

    void savesScreenshotsAndReadsPixels() {
        UiHarness ui(QSize(120, 80));
        QVERIFY2(ui.loadInline(R"(
            import QtQuick
            Rectangle {
                color: "#123456"
                Rectangle { objectName: "swatch"; x: 60; width: 60; height: 80; color: "#ff8800" }
            })"),
                 qPrintable(ui.errors()));
        // Points are relative to the item: (10, 10) in the swatch is (70, 10) in the window, which
        // is orange, while the same point of the root lies left of the swatch and shows the
        // background.
        QCOMPARE(ui.pixelAt(ui.find("swatch"), QPointF(10, 10)), QColor("#ff8800"));
        QCOMPARE(ui.pixelAt(ui.rootItem(), QPointF(10, 10)), QColor("#123456"));

        const QString path = ui.saveScreenshot("ui-harness-probe");
        QVERIFY(!path.isEmpty());
        QImage saved(path);
        QCOMPARE(saved.size(), ui.grab().size());
        QFile::remove(path);
    }

    void startsAndStopsTheLocalServer() {
        if (!LocalServer::isBuilt())
            QSKIP("lumora-server is not part of this build");
        // Declared outside the block so that it outlives the server and can be looked up after the
        // destructor has run.
        qint64 pid = 0;
        {
            LocalServer server;
            QVERIFY2(server.start(), qPrintable(server.output()));
            QVERIFY(server.port() > 0);
            QNetworkAccessManager network;
            // Declared after the manager, so the reply is destroyed first and the manager, its
            // parent, does not delete it again.
            std::unique_ptr<QNetworkReply> reply(
                network.get(QNetworkRequest(server.baseUrl().resolved(QUrl("/api/v1/cards")))));
            QVERIFY(UiHarness::waitFor([&] { return reply->isFinished(); }, 10000));
            // Any HTTP answer (even 401) shows the server listens where the harness says.
            QVERIFY(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
            pid = server.processId();
        }
        // Without a real pid the next check would pass for the wrong reason, since /proc/0 does
        // not exist.
        QVERIFY(pid > 0);
        // Stopped and reaped with the object.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
    }
};

QTEST_MAIN(TestUiHarness)
#include "tst_ui_harness.moc"

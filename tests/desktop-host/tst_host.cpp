/*
 * Tests the desktop host's start-up helpers with Qt Test: which theme draws the file dialogs, how
 * arguments are decoded, the built-in icon, and the window from loading its QML to its first
 * frame. A slot ending in _data fills a table, and Qt Test runs the slot of the same name once for
 * each row, where QFETCH reads the columns by name. The slots share no state: those that need
 * files make them in a temporary folder of their own.
 */
#include "desktop_dialogs.h"
#include "host_arguments.h"
#include "host_window.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;

class TestHost : public QObject {
    Q_OBJECT

private slots:
    // The portal draws the file dialogs where Qt would otherwise fall back to its own: never
    // over the user's choice, a GTK desktop with Qt's GTK theme, or a missing portal or plug-in.
    void desktopFileDialogsWhereThereAreSome_data() {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("chosenTheme");
        QTest::addColumn<QStringList>("plugins");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<QString>("expected");
        const QStringList both{"gtk3", "xdgdesktopportal"};
        QTest::newRow("KDE with the portal") << "KDE"
                                             << "" << both << true << "xdgdesktopportal";
        // XDG_CURRENT_DESKTOP may hold several names parted by colons, so GNOME has to be found
        // inside the list and not just as the whole value.
        QTest::newRow("GNOME keeps Qt's GTK theme") << "ubuntu:GNOME"
                                                    << "" << both << true << "";
        QTest::newRow("GNOME without the GTK theme")
            << "GNOME"
            << "" << QStringList{"xdgdesktopportal"} << true << "xdgdesktopportal";
        QTest::newRow("no portal service") << "KDE"
                                           << "" << both << false << "";
        QTest::newRow("no portal plug-in") << "KDE"
                                           << "" << QStringList{"gtk3"} << true << "";
        QTest::newRow("the user's own theme") << "KDE"
                                              << "kde" << both << true << "";
        QTest::newRow("no desktop") << ""
                                    << "" << both << true << "";
    }
    void desktopFileDialogsWhereThereAreSome() {
        QFETCH(QString, desktop);
        QFETCH(QString, chosenTheme);
        QFETCH(QStringList, plugins);
        QFETCH(bool, portal);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("plugins/platformthemes"));
        // Opening for writing is enough to create each file, so the plug-ins are empty and can be
        // recognised by their names alone. The folder is made first because QFile does not create
        // missing parents.
        for (const QString& plugin : plugins)
            QVERIFY(QFile(dir.filePath("plugins/platformthemes/libq" + plugin + ".so"))
                        .open(QIODevice::WriteOnly));
        QVERIFY(QDir(dir.path()).mkpath("share/dbus-1/services"));
        if (portal)
            QVERIFY(
                QFile(dir.filePath("share/dbus-1/services/org.freedesktop.portal.Desktop.service"))
                    .open(QIODevice::WriteOnly));
        // Starts empty, so the desktop and theme of the machine running the test cannot change the
        // result.
        QProcessEnvironment environment;
        environment.insert("HOME", dir.filePath("home"));
        environment.insert("XDG_DATA_DIRS", dir.filePath("share"));
        environment.insert("XDG_CURRENT_DESKTOP", desktop);
        // Set even when the row has no chosen theme: a variable that is present but empty must
        // count as no choice, as the first row shows.
        environment.insert("QT_QPA_PLATFORMTHEME", chosenTheme);
        const auto theme = desktopDialogTheme(environment, dir.filePath("plugins"));
        // No theme and an empty theme both become "", so the rows expecting "" do not tell them
        // apart.
        QCOMPARE(QString::fromLatin1(theme.value_or(QByteArray())), expected);
    }

    void argumentsReachTheAppAsUtf8_data() {
        QTest::addColumn<QList<QByteArray>>("argv");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("program path only") << QList<QByteArray>{"/usr/bin/lumora"} << QStringList{};
        QTest::newRow("ascii") << QList<QByteArray>{"lumora", "--api-url", "https://x.test"}
                               << QStringList{"--api-url", "https://x.test"};
        QTest::newRow("non-ascii")
            << QList<QByteArray>{"lumora", "Éclair de feu", "日本"}
            << QStringList{QString::fromUtf8("Éclair de feu"), QString::fromUtf8("日本")};
        // The bad argument keeps its place as an empty string. Dropping it would shift "after"
        // forward, and an option could then take the wrong value.
        QTest::newRow("invalid utf-8 arrives empty")
            << QList<QByteArray>{"lumora", "ok", QByteArray("\xff\xfe bad"), "after"}
            << QStringList{"ok", "", "after"};
    }
    void argumentsReachTheAppAsUtf8() {
        QFETCH(QList<QByteArray>, argv);
        QFETCH(QStringList, expected);
        // These pointers borrow the bytes of argv, which must outlive the call. No null pointer
        // ends the array, so the count is the only bound.
        std::vector<const char*> raw;
        for (const QByteArray& a : argv)
            raw.push_back(a.constData());
        QCOMPARE(hostArguments(int(raw.size()), raw.data()), expected);

        // The Windows entry hands over arguments already split: the same decoding applies.
        std::vector<std::string> split;
        // Starts at 1 because this form carries no program name, while hostArguments() drops the
        // first entry itself.
        for (qsizetype i = 1; i < argv.size(); ++i)
            split.emplace_back(argv[i].toStdString());
        QCOMPARE(argumentsFromUtf8(split), expected);
    }

    // Without an installed theme icon, the one built into the program.
    void theApplicationIconIsBuiltIn() {
        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        // QIcon may return a pixmap smaller than asked for, so the size check shows that a full
        // 256 pixel image is there.
        const QImage image = icon.pixmap(QSize(256, 256)).toImage();
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(image.pixelColor(128, 20), QColor(0x67, 0x50, 0xA4)); // the violet tile
    }

    void aNullArgumentArrivesEmpty() {
        // A null in the middle must not end the list: the count of 3 decides, and "x" still
        // arrives.
        const char* argv[] = {"lumora", nullptr, "x"};
        QCOMPARE(hostArguments(3, argv), (QStringList{"", "x"}));
    }

    void theWindowIsPlacedSizedAndShownWithItsFirstFrame() {
        QTemporaryDir dir;
        QFile qml(dir.filePath("Root.qml"));
        QVERIFY(qml.open(QIODevice::WriteOnly));
        qml.write("import QtQuick\nRectangle { color: 'teal' }\n");
        qml.close();

        HostWindow window;
        QCOMPARE(window.title(), QStringLiteral("Lumora"));
        QCOMPARE(window.geometry(), QRect(10, 10, 1280, 720));
        QVERIFY(window.load(QUrl::fromLocalFile(qml.fileName())));
        window.present();
        // The frame needs the event loop, which has not run yet, so the window is still fully
        // transparent here. QTRY_VERIFY runs the loop until the frame is drawn or its timeout
        // passes.
        QVERIFY(!window.firstFrameDrawn());
        QCOMPARE(window.opacity(), 0.0);
        QTRY_VERIFY(window.firstFrameDrawn());
        QCOMPARE(window.opacity(), 1.0);
        // The Rectangle sets no size of its own, so this width comes from the window.
        QCOMPARE(window.rootObject()->width(), 1280.0);
    }

    void aRootThatCannotBeCreatedIsReported() {
        HostWindow window;
        QVERIFY(!window.load(QUrl::fromLocalFile("/nonexistent/Root.qml")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestHost)
#include "tst_host.moc"

/*
 * Runs the real start-up code, appMain, against a preferences file in a temporary directory and
 * compares the container, theme and locale it leaves behind with what that file holds. The tests
 * that call it block on the returned task, so by the first check start-up has finished or thrown.
 * Two further tests take the platform registrations on their own, checking their order and that
 * one failure does not stop the rest. The last three are table-driven: a _data method fills the
 * rows, and the method of the same name hands each row to StartupOptions::parse with an
 * environment built by hand, so the variables of the machine have no influence.
 */
#include "core/api/api_providers.h"
#include "core/startup/platform_services.h"
#include "core/startup/startup_options.h"
#include "core/storage/prefs_storage.h"
#include "core/theme/theme_controller.h"
#include "main.h"
#include "support/await_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void freshStoreStartsDarkWithTheVioletSeed() {
        QTemporaryDir dir;
        QQmlEngine engine;
        StartupOptions options;
        // The name points into a new, empty directory, so the file does not exist yet. That is
        // what makes this a first start.
        options.prefsFile = dir.filePath("prefs.ini");
        options.apiUrl = QUrl("http://127.0.0.1:9/api/v1");
        auto root = test::await(appMain(engine, options));
        // Compares addresses: the container registered as the process-wide root must be the very
        // one owned by the returned object, not an equal copy.
        QCOMPARE(ProviderContainer::root(), &root->container());
        // The root scope carries this run's options: the backend client is built from them.
        QCOMPARE(root->container().read(apiClientProvider)->config().baseUrl, options.apiUrl);
        QVERIFY(root->theme()->isDark());
        // The value reads as alpha, red, green, blue, so the leading FF means fully opaque. The u
        // suffix keeps both sides of QCOMPARE unsigned.
        QCOMPARE(root->theme()->accentColor().rgba(), 0xFF6750A4u);
        QCOMPARE(root->theme()->current(),
                 AppTheme::build(QColor::fromRgba(0xFF6750A4), AppTheme::Brightness::Dark));
        // A default-constructed QLocale reports the process-wide default locale, so this looks at
        // global state and not at anything held by root.
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
    }

    void storedLightModeStartsLight() {
        QTemporaryDir dir;
        {
            // The block matters: QSettings writes its pending changes when it is destroyed, so the
            // file is complete before appMain opens it. Without the braces the values could still
            // be only in memory.
            QSettings raw(dir.filePath("prefs.ini"), QSettings::IniFormat);
            raw.setValue("theme_mode", "light");
            // 0xFF2196F3 is 4280391411, beyond the largest signed 32-bit number (2147483647),
            // hence the 64-bit type.
            raw.setValue("accent_color", qint64(0xFF2196F3));
        }
        QQmlEngine engine;
        StartupOptions options;
        options.prefsFile = dir.filePath("prefs.ini");
        auto root = test::await(appMain(engine, options));
        QVERIFY(!root->theme()->isDark());
        QCOMPARE(root->theme()->current(),
                 AppTheme::build(QColor::fromRgba(0xFF2196F3), AppTheme::Brightness::Light));
    }

    void anUnopenablePreferenceStoreEndsStartUpWithItsError() {
        QTemporaryDir dir;
        // A directory takes the place of the file: the path exists, yet it cannot be opened as a
        // settings file.
        QVERIFY(QDir(dir.path()).mkdir("prefs.ini"));
        QQmlEngine engine;
        StartupOptions options;
        options.prefsFile = dir.filePath("prefs.ini");
        try {
            // The exception raised inside the task comes out of await here. QFAIL on the next line
            // is reached only if nothing was thrown.
            test::await(appMain(engine, options));
            QFAIL("start-up must fail");
        } catch (const PrefsStorageError& e) {
            QVERIFY2(e.text().contains(dir.filePath("prefs.ini")), qPrintable(e.text()));
        }
    }

    void aFailingRegistrationIsReportedAndTheNextOnesStillRun() {
        QStringList ran;
        // Each entry pairs a name with the action that registers it. The failing one stands in the
        // middle, so that the run shows both that earlier work is kept and that later work still
        // happens.
        const QList<PlatformService> services = {
            {"first", [&] { ran << "first"; }},
            {"broken", [&]() { throw Error("no keyring here"); }},
            {"third", [&] { ran << "third"; }},
        };
        // Must come before the call that logs. It also works as a check: the test fails if this
        // exact warning never arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             "Échec de l'enregistrement du service broken : no keyring here");
        // The result lists the names of the services that failed, not of those that ran.
        QCOMPARE(registerPlatformServices(services), QStringList{"broken"});
        QCOMPARE(ran, (QStringList{"first", "third"}));
    }

    void platformServicesComeInTheirOrder() {
        QStringList names;
        for (const auto& service : defaultPlatformServices())
            names << service.name;
        QCOMPARE(names,
                 (QStringList{"file_dialogs", "secure_storage", "app_paths", "preferences"}));
    }

    void addressesComeFromArgumentsThenEnvironmentThenDefaults_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("envApi");
        QTest::addColumn<QString>("expectedApi");
        QTest::addColumn<QString>("expectedCardDb");
        const QString defApi = StartupOptions::defaultApiUrl;
        const QString defDb = StartupOptions::defaultCardDbUrl;
        // An empty envApi stands for a variable that is not set: the test method inserts it only
        // when there is text.
        QTest::newRow("defaults") << QStringList{} << QString() << defApi << defDb;
        // Only the API address is set in the environment, so the card database address stays at
        // its default: the two are resolved separately.
        QTest::newRow("environment") << QStringList{} << "https://env.test/api/v1"
                                     << "https://env.test/api/v1" << defDb;
        QTest::newRow("argument wins")
            << QStringList{"--api-url", "https://arg.test/api/v1"} << "https://env.test/api/v1"
            << "https://arg.test/api/v1" << defDb;
        // The value may follow an equals sign in the same argument. This row also covers the
        // second address, leaving the first at its default.
        QTest::newRow("equals form") << QStringList{"--carddb-url=http://127.0.0.1:9/carddb"}
                                     << QString() << defApi << "http://127.0.0.1:9/carddb";
        QTest::newRow("dangling option ignored")
            << QStringList{"--api-url"} << QString() << defApi << defDb;
    }
    void addressesComeFromArgumentsThenEnvironmentThenDefaults() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, envApi);
        QFETCH(QString, expectedApi);
        QFETCH(QString, expectedCardDb);
        QProcessEnvironment env;
        if (!envApi.isEmpty())
            env.insert("LUMORA_API_URL", envApi);
        // The list starts with the first real argument; no program name is placed in front of it.
        const auto options = StartupOptions::parse(arguments, env);
        QCOMPARE(options.apiUrl.toString(), expectedApi);
        QCOMPARE(options.cardDbUrl.toString(), expectedCardDb);
    }

    void openLocationFromArgumentOrEnvironment_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("envOpen");
        QTest::addColumn<QString>("expected"); // "none" when nothing is to be opened
        QTest::newRow("nothing") << QStringList{} << QString() << "none";
        QTest::newRow("argument") << QStringList{"--open", "/decks/1"} << QString() << "/decks/1";
        QTest::newRow("equals form") << QStringList{"--open=/wishlist"} << QString() << "/wishlist";
        QTest::newRow("environment") << QStringList{} << "/decks/2"
                                     << "/decks/2";
        QTest::newRow("argument wins") << QStringList{"--open", "/search"} << "/decks/2"
                                       << "/search";
        // An empty value counts as no value: "--open=" leaves openLocation unset instead of
        // holding an empty text.
        QTest::newRow("empty ignored") << QStringList{"--open="} << QString() << "none";
    }
    void openLocationFromArgumentOrEnvironment() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, envOpen);
        QFETCH(QString, expected);
        QProcessEnvironment env;
        if (!envOpen.isEmpty())
            env.insert("LUMORA_OPEN", envOpen);
        const auto options = StartupOptions::parse(arguments, env);
        // Turns a missing value into "none", so that one text column can express both cases.
        QCOMPARE(options.openLocation.value_or("none"), expected);
    }

    // `lumora FILE`: the first argument that is neither an option nor an option's value.
    void aFileToImportIsTheFirstPlainArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // "none" when no file is named
        QTest::newRow("nothing") << QStringList{} << "none";
        QTest::newRow("alone") << QStringList{"liste.csv"} << "liste.csv";
        // The address belongs to --api-url and is passed over, so the third argument is the file.
        // A parser that merely skipped words starting with dashes would return the address.
        QTest::newRow("after an option's value")
            << QStringList{"--api-url", "http://127.0.0.1:9/api/v1", "deck.dek"} << "deck.dek";
        QTest::newRow("equals form then file")
            << QStringList{"--open=/decks", "file:///home/a/liste.txt"}
            << "file:///home/a/liste.txt";
        // An unknown flag takes no value, so a.csv is not swallowed by --verbose. The second file,
        // b.csv, is ignored.
        QTest::newRow("unknown flags skipped")
            << QStringList{"--verbose", "a.csv", "b.csv"} << "a.csv";
        QTest::newRow("only values") << QStringList{"--prefs-file", "p.ini"} << "none";
    }
    void aFileToImportIsTheFirstPlainArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const auto options = StartupOptions::parse(arguments, QProcessEnvironment());
        QCOMPARE(options.importFile.value_or("none"), expected);
    }
};

// Creates a GUI application object, unlike the guiless variant, along with the event loop that
// waiting on start-up needs.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

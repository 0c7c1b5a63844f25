/*
 * Exercises a preferences store that keeps theme mode, accent colour and two grid-view flags both
 * in memory and in an INI file. The store opens through an asynchronous init, which test::await
 * runs to its end. Tests that look at the file go through a plain QSettings, so key names and
 * stored forms are pinned independently of the store's own getters. Setters change memory at once
 * and report the outcome of the write through the task they return. Every test has a temporary
 * directory of its own, so no state passes between them through files.
 */
#include "core/storage/prefs_storage.h"

#include "support/await_task.h"

#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;

namespace {

// An error thrown by init comes out of this call, which the test for an unreadable store relies
// on.
std::shared_ptr<PrefsStorage> open(const QString& path) {
    return test::await(PrefsStorage::init(path));
}

// Seeds the file without the store's setters, since setThemeMode takes an enum and could not
// produce words such as "sepia" or " light".
void writeRaw(const QString& path, const QString& key, const QVariant& value) {
    QSettings raw(path, QSettings::IniFormat);
    raw.setValue(key, value);
    raw.sync();
}

} // namespace

class TestPrefsStorage : public QObject {
    Q_OBJECT

private slots:
    void freshStoreGivesTheDefaults() {
        QTemporaryDir dir;
        auto prefs = open(dir.filePath("prefs.ini"));
        QCOMPARE(prefs->getThemeMode(), ThemeMode::Dark);
        QCOMPARE(prefs->getAccentColor().rgba(), 0xFF6750A4u);
        QCOMPARE(prefs->getCollectionGridView(), false);
        QCOMPARE(prefs->getSearchGridView(), false);
    }

    void themeModeIsReadExactly_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<ThemeMode>("expected");
        QTest::newRow("light") << QVariant("light") << ThemeMode::Light;
        QTest::newRow("system") << QVariant("system") << ThemeMode::System;
        QTest::newRow("dark") << QVariant("dark") << ThemeMode::Dark;
        // Matching is exact: a change of case or a leading space is enough to make the stored word
        // unknown, and unknown words fall back to Dark without an error.
        QTest::newRow("capital System") << QVariant("System") << ThemeMode::Dark;
        QTest::newRow("LIGHT") << QVariant("LIGHT") << ThemeMode::Dark;
        QTest::newRow("padded") << QVariant(" light") << ThemeMode::Dark;
        QTest::newRow("unknown word") << QVariant("sepia") << ThemeMode::Dark;
    }
    void themeModeIsReadExactly() {
        QFETCH(QVariant, stored);
        QFETCH(ThemeMode, expected);
        QTemporaryDir dir;
        writeRaw(dir.filePath("prefs.ini"), "theme_mode", stored);
        QCOMPARE(open(dir.filePath("prefs.ini"))->getThemeMode(), expected);
    }

    void valuesAreWrittenUnderTheirKeysAndSurviveReopening() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        auto prefs = open(path);
        test::await(prefs->setThemeMode(ThemeMode::Light));
        // fromRgba keeps the alpha byte, here 0x80, whereas the QColor(QRgb) constructor would
        // drop it and make the colour opaque.
        test::await(prefs->setAccentColor(QColor::fromRgba(0x80123456)));
        test::await(prefs->setCollectionGridView(true));
        test::await(prefs->setSearchGridView(true));

        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value("theme_mode").toString(), QStringLiteral("light"));
        // 0x80123456 is 2148676694, just above the signed 32-bit maximum of 2147483647, so the
        // value has to be read back as 64 bits.
        QCOMPARE(raw.value("accent_color").toLongLong(), qint64(0x80123456));

        auto reopened = open(path);
        QCOMPARE(reopened->getThemeMode(), ThemeMode::Light);
        QCOMPARE(reopened->getAccentColor().rgba(), 0x80123456u);
        QCOMPARE(reopened->getAccentColor().alpha(), 0x80);
        QCOMPARE(reopened->getCollectionGridView(), true);
        QCOMPARE(reopened->getSearchGridView(), true);
    }

    void defaultAccentIsStoredAsItsNonNegativeInteger() {
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        test::await(open(path)->setAccentColor(QColor::fromRgba(0xFF6750A4)));
        QSettings raw(path, QSettings::IniFormat);
        // 0xFF6750A4 is 4284960932 when unsigned; passing through a signed 32-bit integer would
        // store -10006364 instead.
        QCOMPARE(raw.value("accent_color").toString(), QStringLiteral("4284960932"));
    }

    void aSetterChangesMemoryBeforeItIsAwaited() {
        QTemporaryDir dir;
        auto prefs = open(dir.filePath("prefs.ini"));
        // The task is held rather than awaited, so the getter below is checked before anything has
        // waited for the write.
        auto write = prefs->setAccentColor(QColor::fromRgba(0x11223344));
        QCOMPARE(prefs->getAccentColor().rgba(), 0x11223344u);
        auto grid = prefs->setSearchGridView(true);
        QCOMPARE(prefs->getSearchGridView(), true);
        test::await(std::move(write));
        test::await(std::move(grid));
    }

    void aFailedWriteFailsTheSetterButKeepsMemory() {
        QTemporaryDir dir;
        // A path below a regular file can never be created, not even by root.
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Opening succeeds here even though the path is unusable; the error appears only once a
        // setter has to write.
        auto prefs = open(dir.filePath("blocker/prefs.ini"));
        QVERIFY_THROWS_EXCEPTION(PrefsStorageError,
                                 test::await(prefs->setThemeMode(ThemeMode::Light)));
        // Light differs from the default Dark, so this shows that the failed setter did not roll
        // memory back.
        QCOMPARE(prefs->getThemeMode(), ThemeMode::Light);
    }

    void aStoreThatCannotBeReadFailsToOpen() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("prefs.ini")); // a folder where the file should be
        QVERIFY_THROWS_EXCEPTION(PrefsStorageError, open(dir.filePath("prefs.ini")));
    }

    // The README names this file for users who want to edit or reset their preferences. QSettings
    // reads XDG_CONFIG_HOME once, on the first store opened at the default location: no other
    // test here may open one before.
    void theDefaultStoreIsLumoraIniInTheUserConfigDirectory() {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        auto prefs = test::await(PrefsStorage::init());
        // The location is settled by now, so the variable can go before the setter writes; the
        // file still lands in the temporary directory.
        qunsetenv("XDG_CONFIG_HOME");
        test::await(prefs->setThemeMode(ThemeMode::Light));
        const QString expected = config.filePath("Lumora/lumora.ini");
        QCOMPARE(prefs->fileName(), expected);
        QSettings written(expected, QSettings::IniFormat);
        QCOMPARE(written.value(PrefsStorage::themeModeKey).toString(), "light");
    }
};

QTEST_GUILESS_MAIN(TestPrefsStorage)
#include "tst_prefs_storage.moc"

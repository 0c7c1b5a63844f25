// The interface language as a preference: what start-up installs from the stored value, and a
// choice on the settings page, which is written first and then switches the texts at once,
// those a view-model words in C++ included.
#include "core/i18n/language_notifier.h"
#include "core/i18n/translations.h"
#include "core/storage/storage_providers.h"
#include "features/settings/presentation/screens/settings_view_model.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;
using namespace lumora::test;

namespace {

QString goldLabel(const SettingsViewModel& page) {
    return page.palette().at(4).toMap().value(QStringLiteral("label")).toString();
}

} // namespace

class TestLanguageSetting : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Translations::instance()->apply(AppLanguage::French); }

    // An unknown or missing value is French, the source language.
    void theStoredLanguageIsInstalledAtStart_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("settingsTitle");
        QTest::newRow("English") << QVariant("en") << "Settings";
        QTest::newRow("French") << QVariant("fr") << "Paramètres";
        QTest::newRow("unknown code") << QVariant("de") << "Paramètres";
        QTest::newRow("not a code") << QVariant(3) << "Paramètres";
        QTest::newRow("nothing stored") << QVariant() << "Paramètres";
    }
    void theStoredLanguageIsInstalledAtStart() {
        QFETCH(QVariant, stored);
        QFETCH(QString, settingsTitle);
        QTemporaryDir dir;
        const QString file = dir.filePath("prefs.ini");
        if (stored.isValid())
            QSettings(file, QSettings::IniFormat)
                .setValue(QLatin1String(PrefsStorage::languageKey), stored);
        ProviderContainer scope;
        scope.overrideWith(prefsStorageProvider, await(PrefsStorage::init(file)));
        scope.read(languageProvider);
        // Through the catalogue embedded in the app.
        QCOMPARE(QCoreApplication::translate("Route", "Paramètres"), settingsTitle);
    }

    void aChoiceIsWrittenThenSwitchesTheTexts() {
        ThemeScope theme;
        SettingsViewModel page;
        QSignalSpy languages(&page, &SettingsViewModel::languageChanged);
        // Changes only with the language: signalled by the view-model base.
        QSignalSpy palette(&page, &SettingsViewModel::paletteChanged);
        QCOMPARE(page.languageIndex(), 0);
        QCOMPARE(goldLabel(page), QStringLiteral("Or"));

        page.chooseLanguage(1);
        // Nothing shows the choice before its preference is on disk.
        QCOMPARE(page.languageIndex(), 0);
        QCOMPARE(QCoreApplication::translate("Route", "Paramètres"), QStringLiteral("Paramètres"));
        QVERIFY(languages.wait());
        QCOMPARE(page.languageIndex(), 1);
        const QString file = theme.container()->read(prefsStorageProvider)->fileName();
        QCOMPARE(QSettings(file, QSettings::IniFormat)
                     .value(QLatin1String(PrefsStorage::languageKey))
                     .toString(),
                 QStringLiteral("en"));
        QCOMPARE(palette.count(), 1);
        QCOMPARE(goldLabel(page), QStringLiteral("Gold"));

        // The language already chosen is no choice: the next change seen is French.
        page.chooseLanguage(1);
        page.chooseLanguage(0);
        QVERIFY(languages.wait());
        QCOMPARE(page.languageIndex(), 0);
        QCOMPARE(palette.count(), 2);
        QCOMPARE(goldLabel(page), QStringLiteral("Or"));
    }
};

QTEST_MAIN(TestLanguageSetting)
#include "tst_language_setting.moc"

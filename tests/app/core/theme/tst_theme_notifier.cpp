/*
 * Checks that a theme change is stored before it is published, and that the controller then fades
 * to the new theme. Two tests drive a ThemeNotifier directly over an ini file in a temporary
 * directory. The other two change the theme through a ProviderContainer, with its storage
 * overridden before the ThemeController is created, and watch what the controller signals. Setters
 * return tasks that have to be awaited, while the fade runs on in the event loop and is polled
 * until it ends.
 */
#include "core/storage/storage_providers.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_notifier.h"
#include "support/await_task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lumora;

class TestThemeNotifier : public QObject {
    Q_OBJECT

    std::shared_ptr<PrefsStorage> open(const QString& path) {
        // Waits for the asynchronous opening, so that callers can hand ready storage straight to a
        // constructor or an override.
        return test::await(PrefsStorage::init(path));
    }

private slots:
    void theStateChangesOnlyAfterThePreferenceIsWritten() {
        // Declared first and so destroyed last: the directory is removed only after the notifier
        // that uses it is gone.
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.ini");
        ThemeNotifier notifier(open(path));
        QCOMPARE(notifier.state().themeMode(), ThemeMode::Dark);

        bool writtenWhenChanged = false;
        // The slot reads the setting through a separate QSettings while the signal is being
        // delivered, so the flag tells whether the new value could already be read at that moment.
        connect(&notifier, &StateHolderBase::stateChanged, this, [&] {
            writtenWhenChanged =
                QSettings(path, QSettings::IniFormat).value("theme_mode").toString() == "light";
        });
        auto pending = notifier.setThemeMode(ThemeMode::Light);
        QCOMPARE(notifier.state().themeMode(), ThemeMode::Dark); // not before the write
        test::await(std::move(pending));
        QCOMPARE(notifier.state().themeMode(), ThemeMode::Light);
        QVERIFY(writtenWhenChanged);

        test::await(notifier.setAccentColor(QColor::fromRgba(0xFF00897B)));
        QCOMPARE(notifier.state().accentColor().rgba(), 0xFF00897Bu);
        // Changing the accent must not reset the mode chosen just before.
        QCOMPARE(notifier.state().themeMode(), ThemeMode::Light);
    }

    void aFailedWriteLeavesTheStateAlone() {
        QTemporaryDir dir;
        // A plain file stands where the path needs a directory, so prefs.ini cannot be created
        // beneath it. Opening the storage must still succeed; the error is expected only from the
        // writes.
        QFile blocker(dir.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ThemeNotifier notifier(open(dir.filePath("blocker/prefs.ini")));
        int changes = 0;
        connect(&notifier, &StateHolderBase::stateChanged, this, [&] { ++changes; });
        QVERIFY_THROWS_EXCEPTION(PrefsStorageError,
                                 test::await(notifier.setThemeMode(ThemeMode::Light)));
        QVERIFY_THROWS_EXCEPTION(PrefsStorageError,
                                 test::await(notifier.setAccentColor(QColor(Qt::red))));
        QCOMPARE(changes, 0);
        // Nothing was ever stored, so these are the defaults, still untouched after two failed
        // changes.
        QCOMPARE(notifier.state().themeMode(), ThemeMode::Dark);
        QCOMPARE(notifier.state().accentColor().rgba(), 0xFF6750A4u);
    }

    void aChangeBlendsOverTwoHundredMillisecondsAndLandsOnTheNewTheme() {
        QTemporaryDir dir;
        ProviderContainer container;
        container.overrideWith(prefsStorageProvider, open(dir.filePath("prefs.ini")));
        ThemeController controller(&container);
        const AppTheme dark = controller.current();
        QCOMPARE(dark, controller.dark());

        QList<AppTheme> frames;
        connect(&controller, &ThemeController::currentChanged, this,
                [&] { frames << controller.current(); });
        QElapsedTimer clock;
        clock.start();
        test::await(container.read(themeProvider)->setThemeMode(ThemeMode::Light));
        // The fade must already be running when the setter's task completes, otherwise the wait
        // below would end at once.
        QVERIFY(controller.isAnimating());
        QTRY_VERIFY(!controller.isAnimating());
        // The clock also counts the write and the polling, so only a lower bound is checked, with
        // 10 ms of slack.
        QVERIFY(clock.elapsed() >= 190);
        QCOMPARE(controller.current(), controller.light());
        QVERIFY2(frames.size() >= 3, "intermediate frames between the two themes");
        // With the minimum of three frames this picks index 1, neither the first nor the last, so
        // its background has to be a true blend.
        const QColor middle = frames[frames.size() / 2].pageBackground();
        QVERIFY(middle != dark.pageBackground() && middle != controller.light().pageBackground());
    }

    // QML binds to one role at a time: a change must reach the roles that move and only them.
    void aChangeSignalsOnlyTheColourRolesThatMove() {
        QTemporaryDir dir;
        ProviderContainer container;
        container.overrideWith(prefsStorageProvider, open(dir.filePath("prefs.ini")));
        ThemeController controller(&container);
        // The same object is read before and after the change: its roles move, the pointer stays
        // valid.
        SchemeColors* scheme = controller.scheme();
        QCOMPARE(scheme->primary(), controller.dark().scheme().primary());
        QCOMPARE(controller.surfaces()->pageBackground(), controller.dark().pageBackground());

        QSignalSpy primary(scheme, &SchemeColors::primaryChanged);
        QSignalSpy shadow(scheme, &SchemeColors::shadowChanged); // black in light and dark
        QSignalSpy page(controller.surfaces(), &SurfaceColors::pageBackgroundChanged);
        test::await(container.read(themeProvider)->setThemeMode(ThemeMode::Light));
        QTRY_VERIFY(!controller.isAnimating());

        // A role that blends signals for at least one step in between and for the final one,
        // whereas a single jump would count 1.
        QVERIFY(primary.count() >= 2);
        QVERIFY(page.count() >= 2);
        QCOMPARE(shadow.count(), 0);
        QCOMPARE(scheme->primary(), controller.light().scheme().primary());
        QCOMPARE(scheme->shadow(), controller.light().scheme().shadow());
        QCOMPARE(controller.surfaces()->pageBackground(), controller.light().pageBackground());
    }
};

QTEST_MAIN(TestThemeNotifier)
#include "tst_theme_notifier.moc"

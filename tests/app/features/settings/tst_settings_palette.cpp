/*
 * Checks the fixed choices behind the settings page: the order of the accent palette, the swatch
 * marked as selected for a stored accent, black or white as contrast to a colour, and the order of
 * the theme mode segments. The palette serves twice, as the expected display order and as the
 * source of rows for the contrast test. The accent test goes through the theme provider, so it
 * also covers the way from stored value to page.
 */
#include "core/theme/contrast_color.h"
#include "core/theme/theme_notifier.h"
#include "features/settings/presentation/screens/settings_view_model.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QTest>

using namespace lumora;
using namespace lumora::test;

class TestSettingsPalette : public QObject {
    Q_OBJECT

private slots:
    void paletteInDisplayOrder() {
        QStringList labels;
        for (const auto& swatch : SettingsViewModel::accentPalette())
            labels << swatch.label;
        QCOMPARE(labels, (QStringList{"Violet", "Bleu", "Cyan", "Vert", "Or", "Orange", "Rouge",
                                      "Rose", "Anthracite", "Indigo"}));
        QCOMPARE(SettingsViewModel::accentPalette().first().color, QRgb(0xFF6750A4));
    }

    // The swatch shown as selected is the stored accent's; one outside the palette selects none.
    void selectedSwatchFollowsTheStoredAccent_data() {
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<int>("expected");
        QTest::newRow("Violet") << QRgb(0xFF6750A4) << 0;
        QTest::newRow("Or") << QRgb(0xFFF9A825) << 4;
        QTest::newRow("Indigo") << QRgb(0xFF283593) << 9;
        // -1 stands for no selection; 0 would wrongly mark the first swatch.
        QTest::newRow("outside the palette") << QRgb(0xFF123456) << -1;
    }
    void selectedSwatchFollowsTheStoredAccent() {
        QFETCH(QRgb, accent);
        QFETCH(int, expected);
        ThemeScope scope;
        SettingsViewModel page;
        // Awaited, so the accent is set before the page is asked for its swatch.
        await(scope.container()->read(themeProvider)->setAccentColor(QColor::fromRgba(accent)));
        QCOMPARE(page.selectedSwatch(), expected);
    }

    void contrastColor_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("expected");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // One row per palette entry, so a swatch added later is tested too, with white expected
        // unless its label is "Or".
        for (const auto& swatch : SettingsViewModel::accentPalette())
            QTest::newRow(qPrintable(swatch.label))
                << QColor::fromRgba(swatch.color)
                << (swatch.label == QStringLiteral("Or") ? black : white);
        QTest::newRow("white") << white << black;
        QTest::newRow("black") << black << white;
        // Luminance just above and just below the 0.35 threshold (grey 161 ≈ 0.3564, 159 ≈ 0.3467).
        QTest::newRow("grey just light") << QColor(161, 161, 161) << black;
        QTest::newRow("grey just dark") << QColor(159, 159, 159) << white;
        // At full strength green has a relative luminance of 0.7152 and red 0.2126, on either side
        // of 0.35.
        QTest::newRow("pure green is light") << QColor(0, 255, 0) << black;
        QTest::newRow("pure red is dark") << QColor(255, 0, 0) << white;
    }

    void contrastColor() {
        QFETCH(QColor, color);
        QFETCH(QColor, expected);
        // Qualified because the test method of the same name hides the function inside this class.
        QCOMPARE(lumora::contrastColor(color), expected);
    }

    void segmentsFollowTheDisplayOrder() {
        QCOMPARE(SettingsViewModel::modeOfSegment(0), ThemeMode::Dark);
        QCOMPARE(SettingsViewModel::modeOfSegment(1), ThemeMode::Light);
        QCOMPARE(SettingsViewModel::modeOfSegment(2), ThemeMode::System);
        // There and back for each mode, which checks segmentOfMode as the inverse of the mapping
        // above.
        for (const ThemeMode mode : {ThemeMode::Dark, ThemeMode::Light, ThemeMode::System})
            QCOMPARE(SettingsViewModel::modeOfSegment(SettingsViewModel::segmentOfMode(mode)),
                     mode);
    }
};

QTEST_MAIN(TestSettingsPalette)
#include "tst_settings_palette.moc"

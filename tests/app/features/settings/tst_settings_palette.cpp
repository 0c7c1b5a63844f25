#include "features/settings/presentation/screens/settings_view_model.h"

#include <QTest>

using namespace lumora;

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

    void contrastColor_data() {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("expected");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        for (const auto& swatch : SettingsViewModel::accentPalette())
            QTest::newRow(qPrintable(swatch.label))
                << QColor::fromRgba(swatch.color)
                << (swatch.label == QStringLiteral("Or") ? black : white);
        QTest::newRow("white") << white << black;
        QTest::newRow("black") << black << white;
        // Luminance just above and just below the 0.35 threshold (grey 161 ≈ 0.3564, 159 ≈ 0.3467).
        QTest::newRow("grey just light") << QColor(161, 161, 161) << black;
        QTest::newRow("grey just dark") << QColor(159, 159, 159) << white;
        QTest::newRow("pure green is light") << QColor(0, 255, 0) << black;
        QTest::newRow("pure red is dark") << QColor(255, 0, 0) << white;
    }

    void contrastColor() {
        QFETCH(QColor, color);
        QFETCH(QColor, expected);
        QCOMPARE(SettingsViewModel::contrastColor(color), expected);
    }

    void segmentsFollowTheDisplayOrder() {
        QCOMPARE(SettingsViewModel::modeOfSegment(0), ThemeMode::Dark);
        QCOMPARE(SettingsViewModel::modeOfSegment(1), ThemeMode::Light);
        QCOMPARE(SettingsViewModel::modeOfSegment(2), ThemeMode::System);
        for (const ThemeMode mode : {ThemeMode::Dark, ThemeMode::Light, ThemeMode::System})
            QCOMPARE(SettingsViewModel::modeOfSegment(SettingsViewModel::segmentOfMode(mode)),
                     mode);
    }
};

QTEST_GUILESS_MAIN(TestSettingsPalette)
#include "tst_settings_palette.moc"

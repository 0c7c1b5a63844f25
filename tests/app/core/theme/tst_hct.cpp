/*
 * Checks conversions between packed ARGB colours and hue, chroma and tone in both directions.
 * Reference figures pin the forward conversion and the palette lookups, a sampled sweep of the RGB
 * cube demands an exact return trip, and out-of-gamut and grey requests exercise the solver. Each
 * check runs once for every row added by the slot of the same name ending in _data, so the column
 * names and types in the two must match.
 */
#include "core/theme/hct/color_math.h"
#include "core/theme/hct/hct.h"
#include "core/theme/hct/tonal_palette.h"

#include <QTest>

#include <cmath>

using namespace lumora::hct;

namespace {

double hueDistance(double a, double b) {
    const double difference = std::abs(a - b);
    return std::min(difference, 360.0 - difference);
}

} // namespace

class TestHct : public QObject {
    Q_OBJECT

private slots:
    void hctOfColour_data();
    void hctOfColour();
    void tonalPaletteTone_data();
    void tonalPaletteTone();
    void roundTripsEveryColour_data();
    void roundTripsEveryColour();
    void solverKeepsHueAndToneOutOfGamut_data();
    void solverKeepsHueAndToneOutOfGamut();
    void achromaticRequestsGiveGreys_data();
    void achromaticRequestsGiveGreys();
};

void TestHct::hctOfColour_data() {
    QTest::addColumn<QRgb>("argb");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");

    QTest::newRow("blue") << QRgb(0xFF0000FF) << 282.788 << 87.230 << 32.302;
    QTest::newRow("green") << QRgb(0xFF00FF00) << 142.139 << 108.410 << 87.737;
    // White is not expected at chroma 0: the reference gives it a small chroma, and so a definite
    // hue as well.
    QTest::newRow("white") << QRgb(0xFFFFFFFF) << 209.492 << 2.869 << 100.0;
    QTest::newRow("black") << QRgb(0xFF000000) << 0.0 << 0.0 << 0.0;
}

void TestHct::hctOfColour() {
    QFETCH(QRgb, argb);
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);

    // The reference figures carry three decimals.
    constexpr double tolerance = 0.001;
    const Hct hct = Hct::fromArgb(argb);
    QVERIFY2(hueDistance(hct.hue(), hue) <= tolerance,
             qPrintable(QString::number(hct.hue(), 'f', 6)));
    QVERIFY2(std::abs(hct.chroma() - chroma) <= tolerance,
             qPrintable(QString::number(hct.chroma(), 'f', 6)));
    QVERIFY2(std::abs(hct.tone() - tone) <= tolerance,
             qPrintable(QString::number(hct.tone(), 'f', 6)));
}

void TestHct::tonalPaletteTone_data() {
    QTest::addColumn<int>("tone");
    QTest::addColumn<QRgb>("expected");

    const QList<QPair<int, QRgb>> tones{
        {0, 0x000000},  {3, 0x00003c},  {10, 0x00006e}, {20, 0x0001ac},  {30, 0x0000ef},
        {40, 0x343dff}, {50, 0x5a64ff}, {60, 0x7c84ff}, {70, 0x9da3ff},  {80, 0xbec2ff},
        {90, 0xe0e0ff}, {95, 0xf1efff}, {99, 0xfffbff}, {100, 0xffffff},
    };
    // The table leaves out alpha, while the palette returns opaque colours, so 0x343dff has to
    // become 0xff343dff before the two can be equal.
    for (const auto& [tone, rgb] : tones)
        QTest::addRow("T%d", tone) << tone << (rgb | 0xFF000000u);
}

void TestHct::tonalPaletteTone() {
    QFETCH(int, tone);
    QFETCH(QRgb, expected);

    // Shared by every row, so each lookup meets a cache already holding the other tones.
    static const TonalPalette palette = TonalPalette::fromArgb(0xFF0000FF);
    QCOMPARE(QString::number(palette.tone(tone), 16), QString::number(expected, 16));
    // The repeat asks for a tone that was served a moment ago, so a remembered answer must equal
    // the first one. Base 16 text makes a mismatch readable as a colour.
    QCOMPARE(QString::number(palette.tone(tone), 16), QString::number(expected, 16));
}

void TestHct::roundTripsEveryColour_data() {
    QTest::addColumn<int>("red");
    for (int red = 0; red < 256; red += 15)
        QTest::addRow("red %d", red) << red;
    QTest::addRow("red 255") << 255;
}

void TestHct::roundTripsEveryColour() {
    QFETCH(int, red);

    // Steps of 3 include both ends, as 255 is 85 × 3, which gives 86 × 86 = 7396 colours for each
    // red.
    for (int green = 0; green < 256; green += 3) {
        for (int blue = 0; blue < 256; blue += 3) {
            const QRgb argb = qRgb(red, green, blue);
            const Hct hct = Hct::fromArgb(argb);
            // The unrounded hue, chroma and tone go straight back in, so the result has to match
            // to the last bit and no tolerance is allowed.
            const QRgb solved = Hct::from(hct.hue(), hct.chroma(), hct.tone()).toArgb();
            if (solved != argb) {
                QFAIL(qPrintable(QStringLiteral("%1 came back as %2")
                                     .arg(argb, 8, 16, QLatin1Char('0'))
                                     .arg(solved, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

void TestHct::solverKeepsHueAndToneOutOfGamut_data() {
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");

    for (double hue : {0.0, 27.0, 90.0, 142.0, 209.0, 282.0, 330.0}) {
        // Seven hues and five tones give 35 rows, named like "h27 t10", with the requested chroma
        // fixed at 150.
        for (double tone : {10.0, 30.0, 50.0, 70.0, 90.0})
            QTest::addRow("h%g t%g", hue, tone) << hue << 150.0 << tone;
    }
}

void TestHct::solverKeepsHueAndToneOutOfGamut() {
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);

    // Clipping the channels of an out-of-gamut colour would move its tone and hue; the solver
    // must give up chroma instead.
    const Hct solved = Hct::from(hue, chroma, tone);
    QVERIFY2(std::abs(solved.tone() - tone) <= 0.5, qPrintable(QString::number(solved.tone())));
    QVERIFY2(hueDistance(solved.hue(), hue) <= 4.0, qPrintable(QString::number(solved.hue())));
    // The solver may overshoot the request slightly, but by no more than 2.5.
    QVERIFY(solved.chroma() <= chroma + 2.5);
    // No sRGB colour reaches chroma 150, but the solver must still go as far as the gamut allows.
    const Hct halfway = Hct::from(hue, solved.chroma() / 2.0, tone);
    QVERIFY2(solved.chroma() > halfway.chroma(),
             qPrintable(QStringLiteral("%1 <= %2").arg(solved.chroma()).arg(halfway.chroma())));
}

void TestHct::achromaticRequestsGiveGreys_data() {
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("chroma");
    QTest::addColumn<double>("tone");
    QTest::addColumn<QRgb>("expected");

    // At tone 0 and tone 100 the requested chroma of 40 has to be ignored, since black and white
    // leave no room for it.
    QTest::newRow("tone 0 is black") << 120.0 << 40.0 << 0.0 << QRgb(0xFF000000);
    QTest::newRow("tone 100 is white") << 282.0 << 40.0 << 100.0 << QRgb(0xFFFFFFFF);
    QTest::newRow("chroma 0 at tone 50 is mid grey") << 25.0 << 0.0 << 50.0 << QRgb(0xFF777777);
}

void TestHct::achromaticRequestsGiveGreys() {
    QFETCH(double, hue);
    QFETCH(double, chroma);
    QFETCH(double, tone);
    QFETCH(QRgb, expected);

    QCOMPARE(QString::number(Hct::from(hue, chroma, tone).toArgb(), 16),
             QString::number(expected, 16));
    // The direct tone conversion takes no hue or chroma, so it must arrive at the same grey as the
    // solver by a separate route.
    QCOMPARE(QString::number(argbFromLstar(tone), 16), QString::number(expected, 16));
}

QTEST_GUILESS_MAIN(TestHct)
#include "tst_hct.moc"

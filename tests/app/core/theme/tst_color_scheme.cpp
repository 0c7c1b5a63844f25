/*
 * Checks the generation of a full set of colour roles from one seed colour, for light and dark.
 * One test compares exact colours with a reference table; another converts each role back to hue,
 * chroma and tone and holds it against a table of palettes and tones, which works for seeds that
 * have no reference colours. Both read roles by property name through readRole, so the names QML
 * uses are tested along with the colours. The remaining tests tie the Role enum to those
 * properties and check that a scheme keeps its seed and brightness.
 */
#include "core/theme/color_scheme.h"
#include "core/theme/hct/hct.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QTest>

#include <cmath>

using lumora::ColorScheme;
using lumora::hct::Hct;

namespace {

// One expected colour for a seed, a brightness and a role. The role is spelt as the property is,
// with a small first letter, because it is looked up by that name.
struct ReferenceRole {
    QRgb seed;
    bool dark;
    const char* role;
    QRgb expected;
};

// Published tonal-spot values (standard contrast) for a few seeds.
const ReferenceRole kReferenceRoles[] = {
    {0xFF0000FF, false, "primary", 0xFF555992},
    {0xFF0000FF, true, "primary", 0xFFbec2ff},
    {0xFF2196F3, false, "primary", 0xFF36618e},
    {0xFF2196F3, false, "onPrimary", 0xFFffffff},
    {0xFF2196F3, false, "primaryContainer", 0xFFd1e4ff},
    {0xFF2196F3, false, "onPrimaryContainer", 0xFF194975},
    {0xFF2196F3, false, "secondary", 0xFF535f70},
    {0xFF2196F3, false, "onSecondary", 0xFFffffff},
    {0xFF2196F3, false, "secondaryContainer", 0xFFd7e3f7},
    {0xFF2196F3, false, "onSecondaryContainer", 0xFF3b4858},
    {0xFF2196F3, false, "tertiary", 0xFF6b5778},
    {0xFF2196F3, false, "onTertiary", 0xFFffffff},
    {0xFF2196F3, false, "tertiaryContainer", 0xFFf2daff},
    {0xFF2196F3, false, "onTertiaryContainer", 0xFF523f5f},
    {0xFF2196F3, false, "error", 0xFFba1a1a},
    {0xFF2196F3, false, "onError", 0xFFffffff},
    {0xFF2196F3, false, "errorContainer", 0xFFffdad6},
    {0xFF2196F3, false, "onErrorContainer", 0xFF93000a},
    {0xFF2196F3, false, "surface", 0xFFf8f9ff},
    {0xFF2196F3, false, "onSurface", 0xFF191c20},
    {0xFF2196F3, false, "surfaceDim", 0xFFd8dae0},
    {0xFF2196F3, false, "surfaceBright", 0xFFf8f9ff},
    {0xFF2196F3, false, "surfaceContainerLowest", 0xFFffffff},
    {0xFF2196F3, false, "surfaceContainerLow", 0xFFf2f3fa},
    {0xFF2196F3, false, "surfaceContainer", 0xFFeceef4},
    {0xFF2196F3, false, "surfaceContainerHigh", 0xFFe6e8ee},
    {0xFF2196F3, false, "surfaceContainerHighest", 0xFFe1e2e8},
    {0xFF2196F3, false, "surfaceVariant", 0xFFdfe2eb},
    {0xFF2196F3, false, "onSurfaceVariant", 0xFF43474e},
    {0xFF2196F3, false, "outline", 0xFF73777f},
    {0xFF2196F3, false, "outlineVariant", 0xFFc3c7cf},
    {0xFF2196F3, false, "inverseSurface", 0xFF2e3135},
    {0xFF2196F3, false, "inverseOnSurface", 0xFFeff0f7},
    {0xFF2196F3, false, "inversePrimary", 0xFFa0cafd},
    {0xFF2196F3, true, "primary", 0xFFa0cafd},
    {0xFF2196F3, true, "onPrimary", 0xFF003258},
    {0xFF2196F3, true, "primaryContainer", 0xFF194975},
    {0xFF2196F3, true, "onPrimaryContainer", 0xFFd1e4ff},
    {0xFF2196F3, true, "secondary", 0xFFbbc7db},
    {0xFF2196F3, true, "onSecondary", 0xFF253140},
    {0xFF2196F3, true, "secondaryContainer", 0xFF3b4858},
    {0xFF2196F3, true, "onSecondaryContainer", 0xFFd7e3f7},
    {0xFF2196F3, true, "tertiary", 0xFFd6bee4},
    {0xFF2196F3, true, "onTertiary", 0xFF3b2948},
    {0xFF2196F3, true, "tertiaryContainer", 0xFF523f5f},
    {0xFF2196F3, true, "onTertiaryContainer", 0xFFf2daff},
    {0xFF2196F3, true, "error", 0xFFffb4ab},
    {0xFF2196F3, true, "onError", 0xFF690005},
    {0xFF2196F3, true, "errorContainer", 0xFF93000a},
    {0xFF2196F3, true, "onErrorContainer", 0xFFffdad6},
    {0xFF2196F3, true, "surface", 0xFF111418},
    {0xFF2196F3, true, "onSurface", 0xFFe1e2e8},
    {0xFF2196F3, true, "surfaceDim", 0xFF111418},
    {0xFF2196F3, true, "surfaceBright", 0xFF36393e},
    {0xFF2196F3, true, "surfaceContainerLowest", 0xFF0b0e13},
    {0xFF2196F3, true, "surfaceContainerLow", 0xFF191c20},
    {0xFF2196F3, true, "surfaceContainer", 0xFF1d2024},
    {0xFF2196F3, true, "surfaceContainerHigh", 0xFF272a2f},
    {0xFF2196F3, true, "surfaceContainerHighest", 0xFF32353a},
    {0xFF2196F3, true, "surfaceVariant", 0xFF43474e},
    {0xFF2196F3, true, "onSurfaceVariant", 0xFFc3c7cf},
    {0xFF2196F3, true, "outline", 0xFF8d9199},
    {0xFF2196F3, true, "outlineVariant", 0xFF43474e},
    {0xFF2196F3, true, "inverseSurface", 0xFFe1e2e8},
    {0xFF2196F3, true, "inverseOnSurface", 0xFF2e3135},
    {0xFF2196F3, true, "inversePrimary", 0xFF36618e},
    {0xFF6750A4, false, "primary", 0xFF65558f},
    {0xFF6750A4, false, "secondary", 0xFF625b71},
    {0xFF6750A4, false, "tertiary", 0xFF7e5260},
    {0xFF6750A4, false, "surface", 0xFFfdf7ff},
    {0xFF6750A4, false, "onSurface", 0xFF1d1b20},
    {0xFF6750A4, true, "primary", 0xFFcfbdfe},
    {0xFF6750A4, true, "secondary", 0xFFcbc2db},
    {0xFF6750A4, true, "tertiary", 0xFFefb8c8},
    {0xFF6750A4, true, "surface", 0xFF141218},
    {0xFF6750A4, true, "onSurface", 0xFFe6e0e9},
    {0xFFFA2BEC, false, "primary", 0xFF814c77},
    {0xFFFA2BEC, false, "onPrimary", 0xFFffffff},
    {0xFFFA2BEC, false, "primaryContainer", 0xFFffd7f3},
    {0xFFFA2BEC, false, "onPrimaryContainer", 0xFF67355e},
    {0xFFFA2BEC, false, "secondary", 0xFF6e5868},
    {0xFFFA2BEC, false, "secondaryContainer", 0xFFf8daee},
    {0xFFFA2BEC, false, "onSecondaryContainer", 0xFF554050},
    {0xFFFA2BEC, false, "tertiary", 0xFF815343},
    {0xFFFA2BEC, false, "tertiaryContainer", 0xFFffdbd0},
    {0xFFFA2BEC, false, "onTertiaryContainer", 0xFF663c2d},
    {0xFFFA2BEC, false, "surface", 0xFFfff7f9},
    {0xFFFA2BEC, false, "onSurface", 0xFF201a1e},
    {0xFFFA2BEC, false, "onSurfaceVariant", 0xFF4e444b},
    {0xFFFA2BEC, false, "outline", 0xFF80747b},
    {0xFFFA2BEC, false, "inverseSurface", 0xFF362e33},
    {0xFFFA2BEC, false, "inverseOnSurface", 0xFFfaedf3},
    {0xFFFA2BEC, false, "inversePrimary", 0xFFf3b2e4},
    {0xFFFA2BEC, true, "primary", 0xFFf3b2e4},
    {0xFFFA2BEC, true, "onPrimary", 0xFF4d1f47},
    {0xFFFA2BEC, true, "primaryContainer", 0xFF67355e},
    {0xFFFA2BEC, true, "onPrimaryContainer", 0xFFffd7f3},
    {0xFFFA2BEC, true, "secondary", 0xFFdbbed1},
    {0xFFFA2BEC, true, "secondaryContainer", 0xFF554050},
    {0xFFFA2BEC, true, "onSecondaryContainer", 0xFFf8daee},
    {0xFFFA2BEC, true, "tertiary", 0xFFf5b9a5},
    {0xFFFA2BEC, true, "tertiaryContainer", 0xFF663c2d},
    {0xFFFA2BEC, true, "onTertiaryContainer", 0xFFffdbd0},
    {0xFFFA2BEC, true, "surface", 0xFF181216},
    {0xFFFA2BEC, true, "onSurface", 0xFFecdfe5},
    {0xFFFA2BEC, true, "onSurfaceVariant", 0xFFd2c2cb},
    {0xFFFA2BEC, true, "outline", 0xFF9a8d95},
    {0xFFFA2BEC, true, "inverseSurface", 0xFFecdfe5},
    {0xFFFA2BEC, true, "inverseOnSurface", 0xFF362e33},
    {0xFFFA2BEC, true, "inversePrimary", 0xFF814c77},
};

// Tells the hue and chroma checks which rule applies to a role. It travels through the test table
// as an int and is cast back in the test, so the numbering itself does not matter.
enum class Palette { Primary, Secondary, Tertiary, Neutral, NeutralVariant, Error };

// Gives the palette a role is taken from and its tone in each brightness. Tone runs from 0, black,
// to 100, white. A role and its "on" partner sit far apart: primary is 40 in light and onPrimary
// 100, against 80 and 20 in dark.
struct RoleTone {
    const char* role;
    Palette palette;
    int light;
    int dark;
};

// Palette and tone of each role as Material 3 defines them, independent of the implementation's
// own table, so that a role read from the wrong palette or tone is caught for any seed.
const RoleTone kRoleTones[] = {
    {"primary", Palette::Primary, 40, 80},
    {"onPrimary", Palette::Primary, 100, 20},
    {"primaryContainer", Palette::Primary, 90, 30},
    {"onPrimaryContainer", Palette::Primary, 30, 90},
    {"secondary", Palette::Secondary, 40, 80},
    {"onSecondary", Palette::Secondary, 100, 20},
    {"secondaryContainer", Palette::Secondary, 90, 30},
    {"onSecondaryContainer", Palette::Secondary, 30, 90},
    {"tertiary", Palette::Tertiary, 40, 80},
    {"onTertiary", Palette::Tertiary, 100, 20},
    {"tertiaryContainer", Palette::Tertiary, 90, 30},
    {"onTertiaryContainer", Palette::Tertiary, 30, 90},
    {"error", Palette::Error, 40, 80},
    {"onError", Palette::Error, 100, 20},
    {"errorContainer", Palette::Error, 90, 30},
    {"onErrorContainer", Palette::Error, 30, 90},
    {"background", Palette::Neutral, 98, 6},
    {"onBackground", Palette::Neutral, 10, 90},
    {"surface", Palette::Neutral, 98, 6},
    {"onSurface", Palette::Neutral, 10, 90},
    {"surfaceDim", Palette::Neutral, 87, 6},
    {"surfaceBright", Palette::Neutral, 98, 24},
    {"surfaceContainerLowest", Palette::Neutral, 100, 4},
    {"surfaceContainerLow", Palette::Neutral, 96, 10},
    {"surfaceContainer", Palette::Neutral, 94, 12},
    {"surfaceContainerHigh", Palette::Neutral, 92, 17},
    {"surfaceContainerHighest", Palette::Neutral, 90, 22},
    {"surfaceVariant", Palette::NeutralVariant, 90, 30},
    {"onSurfaceVariant", Palette::NeutralVariant, 30, 80},
    {"outline", Palette::NeutralVariant, 50, 60},
    {"outlineVariant", Palette::NeutralVariant, 80, 30},
    {"inverseSurface", Palette::Neutral, 20, 90},
    {"inverseOnSurface", Palette::Neutral, 95, 20},
    {"inversePrimary", Palette::Primary, 80, 40},
    {"shadow", Palette::Neutral, 0, 0},
    {"scrim", Palette::Neutral, 0, 0},
    {"surfaceTint", Palette::Primary, 40, 80},
};

// Hue is an angle, so the shorter way round counts: 350 and 10 differ by 340 directly but by only
// 20 across zero. Both arguments must lie within 0 to 360, or the subtraction could go negative.
double hueDistance(double a, double b) {
    const double difference = std::abs(a - b);
    return std::min(difference, 360.0 - difference);
}

// Reads a role the way QML does, through the gadget's property.
QColor readRole(const ColorScheme& scheme, const char* role) {
    const QMetaObject& meta = ColorScheme::staticMetaObject;
    const int index = meta.indexOfProperty(role);
    // An unknown name gives an invalid colour, which callers must test with isValid. Read without
    // that test, it would look like opaque black and would even match shadow and scrim, whose tone
    // is 0.
    if (index < 0)
        return {};
    return meta.property(index).readOnGadget(&scheme).value<QColor>();
}

// Pads to eight digits so that a leading zero is not lost and rows and failure messages line up
// with the literals in the table.
QString hex(QRgb argb) {
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0'));
}

} // namespace

// Qt Test calls each _data slot before the test of the same name and then runs that test once per
// row, so a pair must keep matching names.
class TestColorScheme : public QObject {
    Q_OBJECT

private slots:
    void referenceRole_data();
    void referenceRole();
    void roleHasItsPaletteHueAndTone_data();
    void roleHasItsPaletteHueAndTone();
    void everyRoleIsAColourProperty_data();
    void everyRoleIsAColourProperty();
    void remembersSeedAndBrightness_data();
    void remembersSeedAndBrightness();
};

void TestColorScheme::referenceRole_data() {
    QTest::addColumn<QRgb>("seed");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QRgb>("expected");

    for (const ReferenceRole& row : kReferenceRoles) {
        // Seed, brightness and role together make the row name, for example "ff2196f3 light
        // primary", so one colour can be run or found by itself.
        QTest::addRow("%s %s %s", qPrintable(hex(row.seed)), row.dark ? "dark" : "light", row.role)
            << row.seed << row.dark << QByteArray(row.role) << row.expected;
    }
}

void TestColorScheme::referenceRole() {
    QFETCH(QRgb, seed);
    QFETCH(bool, dark);
    QFETCH(QByteArray, role);
    QFETCH(QRgb, expected);

    const QColor actual = readRole(ColorScheme::fromSeed(seed, dark), role.constData());
    // Separates a misspelt or missing property from a wrong colour, which the next comparison
    // reports.
    QVERIFY2(actual.isValid(), "no such colour property");
    QCOMPARE(hex(actual.rgba()), hex(expected));
}

void TestColorScheme::roleHasItsPaletteHueAndTone_data() {
    QTest::addColumn<QRgb>("seed");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("tone");

    // Black and white seeds are the degenerate cases: hue 0 and hue 209.49.
    for (QRgb seed : {0xFF000000u, 0xFFFFFFFFu, 0xFF6750A4u, 0xFFFFEB3Bu, 0xFF4CAF50u}) {
        for (bool dark : {false, true}) {
            // Five seeds, two brightnesses and 37 roles make 370 rows. A role added to the table
            // is therefore tried with the black and white seeds as well.
            for (const RoleTone& role : kRoleTones) {
                // The tone is picked for the brightness here, so the test itself needs no such
                // choice: onPrimary is expected at tone 100 in a light row and at 20 in a dark
                // one.
                QTest::addRow("%s %s %s", qPrintable(hex(seed)), dark ? "dark" : "light", role.role)
                    << seed << dark << QByteArray(role.role) << int(role.palette)
                    << (dark ? role.dark : role.light);
            }
        }
    }
}

// Works backwards from the finished 8-bit colour: it measures hue, chroma and tone and compares
// them with what the palette asks for. Rounding to 8 bits shifts all three a little, so each check
// has its own tolerance.
void TestColorScheme::roleHasItsPaletteHueAndTone() {
    QFETCH(QRgb, seed);
    QFETCH(bool, dark);
    QFETCH(QByteArray, role);
    QFETCH(int, palette);
    QFETCH(int, tone);

    const QColor colour = readRole(ColorScheme::fromSeed(seed, dark), role.constData());
    QVERIFY2(colour.isValid(), "no such colour property");
    const Hct actual = Hct::fromArgb(colour.rgba());
    // The closest distinct tones in the table, 94, 95 and 96, lie one apart, so a tolerance of
    // half a tone still tells neighbouring roles from each other.
    QVERIFY2(std::abs(actual.tone() - tone) <= 0.5, qPrintable(QString::number(actual.tone())));

    const double seedHue = Hct::fromArgb(seed).hue();
    // Palettes keep the seed's hue unless a case below replaces it.
    double hue = seedHue;
    double requestedChroma = 0;
    switch (Palette(palette)) {
    case Palette::Primary:
        requestedChroma = 36;
        break;
    case Palette::Secondary:
        requestedChroma = 16;
        break;
    // Tertiary turns the hue by 60 degrees, and fmod brings it back into range: a seed hue of 320
    // gives 380, which becomes 20.
    case Palette::Tertiary:
        requestedChroma = 24;
        hue = std::fmod(seedHue + 60.0, 360.0);
        break;
    // With the allowance added below, a neutral may measure at most 8.5, so it never reaches the
    // hue check, which starts at 10. Neutral roles are thus judged by tone and chroma only.
    case Palette::Neutral:
        requestedChroma = 6;
        break;
    case Palette::NeutralVariant:
        requestedChroma = 8;
        break;
    // Error ignores the seed entirely: hue and chroma are both fixed, so the error roles have the
    // same target whatever the accent.
    case Palette::Error:
        requestedChroma = 84;
        hue = 25;
        break;
    }
    // Only an upper limit is possible. Very light and very dark tones cannot show much chroma in
    // sRGB, and at tone 100 nothing but white is left, so a role may fall well short of the chroma
    // requested for its palette.
    QVERIFY2(actual.chroma() <= requestedChroma + 2.5,
             qPrintable(QString::number(actual.chroma())));
    // Near black and white, and at low chroma, 8-bit rounding makes hue meaningless.
    if (actual.chroma() >= 10.0) {
        // The distance has to wrap: the black seed has hue 0, and a measured 358 is then 2 degrees
        // off, not 358.
        QVERIFY2(hueDistance(actual.hue(), hue) <= 4.0,
                 qPrintable(QStringLiteral("hue %1, expected %2").arg(actual.hue()).arg(hue)));
    }
}

void TestColorScheme::everyRoleIsAColourProperty_data() {
    QTest::addColumn<int>("role");
    const QMetaEnum roles = QMetaEnum::fromType<ColorScheme::Role>();
    // roleCount is kept apart from the enum, and code that loops up to it would skip a role if it
    // fell behind. A mismatch already fails here, while the rows are being set up.
    QCOMPARE(std::size_t(roles.keyCount()), ColorScheme::roleCount);
    for (int i = 0; i < roles.keyCount(); ++i)
        QTest::newRow(roles.key(i)) << roles.value(i);
}

void TestColorScheme::everyRoleIsAColourProperty() {
    QFETCH(int, role);

    // A property wired to the wrong accessor would still compile; compare each property with the
    // role of the same name.
    QByteArray name = QMetaEnum::fromType<ColorScheme::Role>().valueToKey(role);
    // Enum keys and properties differ only in the first letter, so OnPrimary becomes onPrimary.
    // The byte array is a copy, which leaves the meta-object's own string untouched.
    name[0] = char(std::tolower(name[0]));
    const ColorScheme scheme = ColorScheme::fromSeed(0xFF2196F3, false);
    const QMetaProperty property =
        ColorScheme::staticMetaObject.property(ColorScheme::staticMetaObject.indexOfProperty(name));
    QVERIFY2(property.isValid(), name.constData());
    // Asks for exactly QColor; a property exposed as a plain integer would reach QML as a number
    // rather than a colour.
    QCOMPARE(property.metaType(), QMetaType::fromType<QColor>());
    // Roles are derived from the seed as a set, so none may be changed separately through its
    // property.
    QVERIFY(!property.isWritable());
    // Two routes to one role must agree: the accessor behind the property and the lookup by enum
    // value. An accessor that returned primary for secondary would give 36618e instead of 535f70
    // for this seed.
    QCOMPARE(hex(property.readOnGadget(&scheme).value<QColor>().rgba()),
             hex(scheme.argb(ColorScheme::Role(role))));
}

void TestColorScheme::remembersSeedAndBrightness_data() {
    QTest::addColumn<QRgb>("seed");
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << QRgb(0xFF2196F3) << false;
    QTest::newRow("dark") << QRgb(0xFFFA2BEC) << true;
}

void TestColorScheme::remembersSeedAndBrightness() {
    QFETCH(QRgb, seed);
    QFETCH(bool, dark);

    const ColorScheme scheme = ColorScheme::fromSeed(seed, dark);
    QCOMPARE(scheme.isDark(), dark);
    // The scheme must return the seed as it was given, although the primary it produces is a
    // different colour: 2196f3 leads to 36618e in light.
    QCOMPARE(hex(scheme.seed().rgba()), hex(seed));
    // Generation has to be repeatable, so building twice from the same input gives equal schemes.
    QVERIFY(scheme == ColorScheme::fromSeed(seed, dark));
    // Equality must also notice brightness, or a switch between light and dark under the same
    // accent could pass for no change.
    QVERIFY(!(scheme == ColorScheme::fromSeed(seed, !dark)));
}

// Colours and meta-object reads need no GUI application, so these tests also run where there is no
// display.
QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_color_scheme.moc"

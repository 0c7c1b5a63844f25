/*
 * Checks the theme built from an accent colour and a brightness: fixed surface greys, roles taken
 * from a generated colour scheme, shape constants and a type scale. Each test builds its themes
 * afresh with AppTheme::build and compares them with literal values or with a ColorScheme made
 * directly from the same seed. The same values are also read by property name, through the
 * meta-object and from a small QML object, because bindings depend on those names. The last test
 * blends two themes and separates what changes gradually from what flips at the midpoint.
 */
#include "core/theme/app_theme.h"
#include "core/theme/color_scheme.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <cmath>
#include <memory>

using lumora::AppTheme;
using lumora::ColorScheme;
using lumora::TextStyle;
using Brightness = AppTheme::Brightness;

// Test columns and QFETCH look a type up through its meta-type, so the enum is declared here, at
// global scope, for use as a column.
Q_DECLARE_METATYPE(Brightness)

namespace {

// Compares colours as eight hex digits, alpha first, so 0x0F0F0F built as an opaque QColor gives
// "ff0f0f0f". This keeps failure messages readable and ignores differences finer than 8 bits per
// channel, which QColor's own comparison would see.
QString hex(const QColor& colour) {
    return QStringLiteral("%1").arg(colour.rgba(), 8, 16, QLatin1Char('0'));
}

} // namespace

// Each test slot here is driven by the slot of the same name with _data added, which Qt Test finds
// by that suffix. Rename the two together, or QFETCH will find no columns.
class TestAppTheme : public QObject {
    Q_OBJECT

private slots:
    void surfacesFollowBrightness_data();
    void surfacesFollowBrightness();
    void rolesComeFromTheScheme_data();
    void rolesComeFromTheScheme();
    void shapesAreTheSameInBothBrightnesses_data();
    void shapesAreTheSameInBothBrightnesses();
    void accentRegeneratesTheScheme_data();
    void accentRegeneratesTheScheme();
    void typeScaleDescendsWithinEachGroup_data();
    void typeScaleDescendsWithinEachGroup();
    void qmlReadsNestedValues_data();
    void qmlReadsNestedValues();
    void lerpBlendsColoursAndSwitchesTheRest_data();
    void lerpBlendsColoursAndSwitchesTheRest();
};

void TestAppTheme::surfacesFollowBrightness_data() {
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("page");
    QTest::addColumn<QColor>("bar");
    QTest::addColumn<QColor>("card");
    QTest::addColumn<QColor>("textFieldFill");

    // These greys are set by the theme and are not the scheme's surface role. For the accent used
    // in this test, the light surface role is fdf7ff while the page is f5f5f5. The six-digit
    // literals carry no alpha; this QColor constructor makes them opaque.
    QTest::newRow("light") << Brightness::Light << false << QColor(0xF5F5F5) << QColor(0xFFFFFF)
                           << QColor(0xFFFFFF) << QColor(0xEEEEEE);
    QTest::newRow("dark") << Brightness::Dark << true << QColor(0x0F0F0F) << QColor(0x1A1A1A)
                          << QColor(0x1E1E1E) << QColor(0x262626);
}

void TestAppTheme::surfacesFollowBrightness() {
    QFETCH(Brightness, brightness);
    QFETCH(bool, dark);
    QFETCH(QColor, page);
    QFETCH(QColor, bar);
    QFETCH(QColor, card);
    QFETCH(QColor, textFieldFill);

    const AppTheme theme = AppTheme::build(QColor(0xFF6750A4), brightness);
    QCOMPARE(theme.isDark(), dark);
    QCOMPARE(theme.scheme().isDark(), dark);
    QCOMPARE(hex(theme.pageBackground()), hex(page));
    QCOMPARE(hex(theme.barSurface()), hex(bar));
    // The top bar and the navigation bar must both equal the bar surface, so changing one of them
    // alone fails here.
    QCOMPARE(hex(theme.topBarBackground()), hex(bar));
    QCOMPARE(hex(theme.navigationBarBackground()), hex(bar));
    QCOMPARE(hex(theme.cardBackground()), hex(card));
    QCOMPARE(hex(theme.textFieldFill()), hex(textFieldFill));
}

void TestAppTheme::rolesComeFromTheScheme_data() {
    QTest::addColumn<QRgb>("accent");
    QTest::addColumn<Brightness>("brightness");

    // Three accents in two brightnesses give six rows, named like "ff2196f3 dark".
    for (QRgb accent : {0xFF6750A4u, 0xFF2196F3u, 0xFFFA2BECu}) {
        QTest::addRow("%x light", accent) << accent << Brightness::Light;
        QTest::addRow("%x dark", accent) << accent << Brightness::Dark;
    }
}

void TestAppTheme::rolesComeFromTheScheme() {
    QFETCH(QRgb, accent);
    QFETCH(Brightness, brightness);

    const AppTheme theme = AppTheme::build(QColor::fromRgba(accent), brightness);
    // The expected scheme comes straight from the seed, without the theme, so a theme that altered
    // the accent or swapped the brightness would differ from it.
    const ColorScheme expected = ColorScheme::fromSeed(accent, brightness == Brightness::Dark);
    QVERIFY(theme.scheme() == expected);
    QCOMPARE(hex(theme.topBarForeground()), hex(expected.onSurface()));
    QCOMPARE(hex(theme.navigationIndicator()), hex(expected.primaryContainer()));
    QCOMPARE(hex(theme.textFieldFocusedBorderColor()), hex(expected.primary()));
}

void TestAppTheme::shapesAreTheSameInBothBrightnesses_data() {
    QTest::addColumn<Brightness>("brightness");
    QTest::newRow("light") << Brightness::Light;
    QTest::newRow("dark") << Brightness::Dark;
}

// Runs the same literals for both brightnesses; a shape value that came to depend on light or dark
// would fail in one of the two rows.
void TestAppTheme::shapesAreTheSameInBothBrightnesses() {
    QFETCH(Brightness, brightness);

    const AppTheme theme = AppTheme::build(QColor(0xFF2196F3), brightness);
    QCOMPARE(theme.topBarElevation(), 0);
    QCOMPARE(theme.topBarScrolledElevation(), 1);
    QVERIFY(!theme.topBarCenteredTitle());
    QCOMPARE(theme.cardRadius(), 12.0);
    QCOMPARE(theme.cardElevation(), 0);
    QCOMPARE(theme.textFieldRadius(), 10.0);
    // An unfocused field has no border at all, and comparing with zero leaves no tolerance: any
    // width other than 0.0 fails.
    QCOMPARE(theme.textFieldBorderWidth(), 0.0);
    QCOMPARE(theme.textFieldFocusedBorderWidth(), 1.5);
    QCOMPARE(theme.filledButtonMinHeight(), 50.0);
    QCOMPARE(theme.filledButtonRadius(), 10.0);
    QVERIFY(theme.filledButtonFillsWidth());
    QCOMPARE(theme.chipRadius(), 8.0);
}

void TestAppTheme::accentRegeneratesTheScheme_data() {
    QTest::addColumn<QRgb>("accent");
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<QRgb>("primary");

    // The accent is a seed and not the final colour: violet 6750a4 becomes primary 65558f in light
    // and the much paler cfbdfe in dark. The literals here catch a change in the scheme generator
    // that rolesComeFromTheScheme would miss, since both of its sides use that generator.
    QTest::newRow("violet light") << QRgb(0xFF6750A4) << Brightness::Light << QRgb(0xFF65558F);
    QTest::newRow("violet dark") << QRgb(0xFF6750A4) << Brightness::Dark << QRgb(0xFFCFBDFE);
    QTest::newRow("blue light") << QRgb(0xFF2196F3) << Brightness::Light << QRgb(0xFF36618E);
    QTest::newRow("blue dark") << QRgb(0xFF2196F3) << Brightness::Dark << QRgb(0xFFA0CAFD);
}

void TestAppTheme::accentRegeneratesTheScheme() {
    QFETCH(QRgb, accent);
    QFETCH(Brightness, brightness);
    QFETCH(QRgb, primary);

    const AppTheme theme = AppTheme::build(QColor::fromRgba(accent), brightness);
    QCOMPARE(hex(theme.scheme().primary()), hex(QColor::fromRgba(primary)));
    // The focused border has to follow the regenerated primary, not the raw accent.
    QCOMPARE(hex(theme.textFieldFocusedBorderColor()), hex(QColor::fromRgba(primary)));
}

void TestAppTheme::typeScaleDescendsWithinEachGroup_data() {
    QTest::addColumn<QByteArray>("larger");
    QTest::addColumn<QByteArray>("smaller");

    // Each group adds two rows, Large over Medium and Medium over Small, which makes eight. The
    // names are glued together from these words, so they must match the property names of
    // TypeScale letter for letter.
    for (const char* group : {"headline", "title", "body", "label"}) {
        const QByteArray large = QByteArray(group) + "Large";
        const QByteArray medium = QByteArray(group) + "Medium";
        const QByteArray small = QByteArray(group) + "Small";
        QTest::newRow(large + " > " + medium) << large << medium;
        QTest::newRow(medium + " > " + small) << medium << small;
    }
    // The only order asked for across groups; where the other groups stand relative to each other
    // is left open.
    QTest::newRow("headlineSmall > titleLarge")
        << QByteArray("headlineSmall") << QByteArray("titleLarge");
}

void TestAppTheme::typeScaleDescendsWithinEachGroup() {
    QFETCH(QByteArray, larger);
    QFETCH(QByteArray, smaller);

    // Held by value because the theme is a temporary that ends with this statement, while read
    // below still needs the address of scale.
    const lumora::TypeScale scale =
        AppTheme::build(QColor(0xFF6750A4), Brightness::Light).typography();
    const QMetaObject& meta = lumora::TypeScale::staticMetaObject;
    // Looks a style up by property name, which lets one test body serve every row. A name that
    // does not exist gives a default TextStyle instead of an error.
    const auto read = [&](const QByteArray& name) {
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        return property.readOnGadget(&scale).value<TextStyle>();
    };
    const TextStyle big = read(larger);
    const TextStyle little = read(smaller);
    QVERIFY2(big.pixelSize > little.pixelSize,
             qPrintable(QStringLiteral("%1 vs %2").arg(big.pixelSize).arg(little.pixelSize)));
    // A line must be taller than its glyphs or descenders of one line touch the next.
    QVERIFY(big.lineHeight > big.pixelSize);
    QVERIFY(little.lineHeight > little.pixelSize);
    // The bounds run from 400, regular, to 700, bold, on the usual font weight scale.
    QVERIFY(big.weight >= 400 && big.weight <= 700);
}

void TestAppTheme::qmlReadsNestedValues_data() {
    QTest::addColumn<Brightness>("brightness");
    QTest::newRow("light") << Brightness::Light;
    QTest::newRow("dark") << Brightness::Dark;
}

void TestAppTheme::qmlReadsNestedValues() {
    QFETCH(Brightness, brightness);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // theme is declared as var, so its members are looked up only when the bindings run. The other
    // properties have fixed types, which also checks that each value converts to what a QML user
    // would declare.
    component.setData(R"(
        import QtQuick
        QtObject {
            property var theme
            readonly property color primary: theme.scheme.primary
            readonly property color page: theme.pageBackground
            readonly property bool dark: theme.dark
            readonly property int titleSize: theme.typography.titleLarge.pixelSize
            readonly property int labelWeight: theme.navigationLabel.weight
            readonly property real focusedBorder: theme.textFieldFocusedBorderWidth
        }
    )",
                      QUrl());
    // Catches syntax errors and a missing QtQuick import. A misspelt member of theme gets past
    // this point and shows up only in the comparisons at the end.
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    const AppTheme theme = AppTheme::build(QColor(0xFFFA2BEC), brightness);
    // The theme must be passed as an initial property: the bindings are evaluated during creation,
    // and reading theme.scheme from an unset theme would fail. The caller owns the created object,
    // and since it is declared after the engine it is destroyed before it.
    const std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{"theme", QVariant::fromValue(theme)}}));
    QVERIFY2(object, qPrintable(component.errorString()));

    QCOMPARE(hex(object->property("primary").value<QColor>()), hex(theme.scheme().primary()));
    QCOMPARE(hex(object->property("page").value<QColor>()), hex(theme.pageBackground()));
    // QML reads the property dark, while C++ calls the accessor isDark.
    QCOMPARE(object->property("dark").toBool(), theme.isDark());
    QCOMPARE(object->property("titleSize").toInt(), theme.typography().titleLarge.pixelSize);
    QCOMPARE(object->property("labelWeight").toInt(), theme.navigationLabel().weight);
    QCOMPARE(object->property("focusedBorder").toDouble(), theme.textFieldFocusedBorderWidth());
}

void TestAppTheme::lerpBlendsColoursAndSwitchesTheRest_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<bool>("endsDark");

    QTest::newRow("start") << 0.0 << false;
    QTest::newRow("a quarter") << 0.25 << false;
    // 0.49 and 0.5 enclose the switch: everything below one half keeps the brightness of the
    // start, and one half itself already counts as the end.
    QTest::newRow("just before the midpoint") << 0.49 << false;
    QTest::newRow("midpoint") << 0.5 << true;
    QTest::newRow("three quarters") << 0.75 << true;
    QTest::newRow("end") << 1.0 << true;
}

void TestAppTheme::lerpBlendsColoursAndSwitchesTheRest() {
    QFETCH(double, t);
    QFETCH(bool, endsDark);

    // Both accent and brightness differ between the ends, so a blend that ignored either would not
    // match.
    const AppTheme from = AppTheme::build(QColor(0xFF6750A4), Brightness::Light);
    const AppTheme to = AppTheme::build(QColor(0xFF2196F3), Brightness::Dark);
    const AppTheme blended = AppTheme::lerp(from, to, t);

    // Returns a bool instead of using QVERIFY inside, because a failing QVERIFY would return only
    // from the lambda and let the test go on.
    const auto expectMix = [t](const QColor& a, const QColor& b, const QColor& actual) {
        // Each 8-bit channel is mixed linearly, and half a step of tolerance allows either way of
        // rounding. The page's red goes from 245 to 15; at t = 0.25 the exact value is 187.5, so
        // 187 and 188 both pass.
        const auto near = [t](int x, int y, int got) {
            return std::abs(x + (y - x) * t - got) <= 0.5;
        };
        return near(a.red(), b.red(), actual.red()) && near(a.green(), b.green(), actual.green()) &&
               near(a.blue(), b.blue(), actual.blue()) && actual.alpha() == 255;
    };
    QVERIFY(expectMix(from.pageBackground(), to.pageBackground(), blended.pageBackground()));
    QVERIFY(expectMix(from.barSurface(), to.barSurface(), blended.barSurface()));
    QVERIFY(expectMix(from.cardBackground(), to.cardBackground(), blended.cardBackground()));
    QVERIFY(expectMix(from.textFieldFill(), to.textFieldFill(), blended.textFieldFill()));
    QVERIFY(expectMix(from.topBarForeground(), to.topBarForeground(), blended.topBarForeground()));
    QVERIFY(expectMix(from.navigationIndicator(), to.navigationIndicator(),
                      blended.navigationIndicator()));
    QVERIFY(expectMix(from.textFieldFocusedBorderColor(), to.textFieldFocusedBorderColor(),
                      blended.textFieldFocusedBorderColor()));
    // Walks the roles by number, which needs the enum to run from 0 without gaps. The role's name
    // is printed on failure, as the index alone would say little.
    for (std::size_t i = 0; i < ColorScheme::roleCount; ++i) {
        const auto role = ColorScheme::Role(i);
        QVERIFY2(expectMix(from.scheme().color(role), to.scheme().color(role),
                           blended.scheme().color(role)),
                 QMetaEnum::fromType<ColorScheme::Role>().valueToKey(int(i)));
    }
    QCOMPARE(blended.isDark(), endsDark);
    QCOMPARE(blended.scheme().isDark(), endsDark);
    // At the two ends the half-step tolerance is not enough: the result has to equal the input
    // theme as a whole.
    if (t == 0.0)
        QVERIFY(blended == from);
    if (t == 1.0)
        QVERIFY(blended == to);
}

// The QML test imports QtQuick, so this program gets a GUI application object rather than the
// plain core one.
QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"

/*
 * Declares the theme value that QML components read their colours, text styles and sizes from.
 * Instances come from the default constructor, build() or lerp(), and have no setters, so a theme
 * change means replacing the whole value. Colours vary with accent or brightness, while the sizes
 * and layout flags come from the member initialisers at the end of the class and are the same in
 * each theme.
 */
#pragma once

#include "core/theme/color_scheme.h"
#include "core/theme/type_scale.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Everything the component kit draws with for one brightness: the generated colour scheme plus
// the app's own surfaces and shapes, which deliberately depart from the stock Material 3 ones
// (neutral grey pages, white cards and bars). Components bind to these values instead of
// repeating constants, so light and dark stay consistent.
class AppTheme {
    // A gadget has properties but no signals, hence CONSTANT throughout: bindings update when the
    // object holding the theme announces a new one, not through the theme itself.
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    Q_PROPERTY(lumora::ColorScheme scheme READ scheme CONSTANT)
    Q_PROPERTY(lumora::TypeScale typography READ typography CONSTANT)

    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor barSurface READ barSurface CONSTANT)

    Q_PROPERTY(QColor topBarBackground READ topBarBackground CONSTANT)
    Q_PROPERTY(QColor topBarForeground READ topBarForeground CONSTANT)
    Q_PROPERTY(int topBarElevation READ topBarElevation CONSTANT)
    Q_PROPERTY(int topBarScrolledElevation READ topBarScrolledElevation CONSTANT)
    Q_PROPERTY(bool topBarCenteredTitle READ topBarCenteredTitle CONSTANT)

    Q_PROPERTY(QColor navigationBarBackground READ navigationBarBackground CONSTANT)
    Q_PROPERTY(QColor navigationIndicator READ navigationIndicator CONSTANT)
    Q_PROPERTY(lumora::TextStyle navigationLabel READ navigationLabel CONSTANT)

    Q_PROPERTY(QColor cardBackground READ cardBackground CONSTANT)
    Q_PROPERTY(double cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int cardElevation READ cardElevation CONSTANT)

    Q_PROPERTY(QColor textFieldFill READ textFieldFill CONSTANT)
    Q_PROPERTY(double textFieldRadius READ textFieldRadius CONSTANT)
    Q_PROPERTY(double textFieldBorderWidth READ textFieldBorderWidth CONSTANT)
    Q_PROPERTY(double textFieldFocusedBorderWidth READ textFieldFocusedBorderWidth CONSTANT)
    Q_PROPERTY(QColor textFieldFocusedBorderColor READ textFieldFocusedBorderColor CONSTANT)

    Q_PROPERTY(double filledButtonMinHeight READ filledButtonMinHeight CONSTANT)
    Q_PROPERTY(double filledButtonRadius READ filledButtonRadius CONSTANT)
    Q_PROPERTY(bool filledButtonFillsWidth READ filledButtonFillsWidth CONSTANT)

    Q_PROPERTY(double chipRadius READ chipRadius CONSTANT)

public:
    // Passed to build() only; a finished theme keeps the choice as the boolean m_dark.
    enum class Brightness { Light, Dark };
    Q_ENUM(Brightness)

    // A light theme from the default accent, so QML has a usable value before the state exists.
    AppTheme();
    // Generates the full colour scheme from the accent on each call, with no cache, so callers
    // should keep the result instead of calling it for each read.
    static AppTheme build(const QColor& accentColor, Brightness brightness);
    // A blend of two themes for the frames of an animated change: colours mix linearly, the
    // rest (shapes, flags) switches at the midpoint.
    static AppTheme lerp(const AppTheme& from, const AppTheme& to, double t);

    bool isDark() const { return m_dark; }
    // This getter, typography() and navigationLabel() return references into the theme, valid only
    // as long as it lives; copy the value when calling them on a temporary.
    const ColorScheme& scheme() const { return m_scheme; }
    const TypeScale& typography() const { return m_typography; }
    QColor pageBackground() const { return m_pageBackground; }
    QColor barSurface() const { return m_barSurface; }
    // Shares m_barSurface with barSurface() and navigationBarBackground(), so the top and bottom
    // bars cannot drift apart. Giving one its own colour takes a new field, set in the constructor
    // and mixed in lerp().
    QColor topBarBackground() const { return m_barSurface; }
    QColor topBarForeground() const { return m_topBarForeground; }
    int topBarElevation() const { return m_topBarElevation; }
    int topBarScrolledElevation() const { return m_topBarScrolledElevation; }
    bool topBarCenteredTitle() const { return m_topBarCenteredTitle; }
    QColor navigationBarBackground() const { return m_barSurface; }
    QColor navigationIndicator() const { return m_navigationIndicator; }
    const TextStyle& navigationLabel() const { return m_navigationLabel; }
    QColor cardBackground() const { return m_cardBackground; }
    double cardRadius() const { return m_cardRadius; }
    int cardElevation() const { return m_cardElevation; }
    QColor textFieldFill() const { return m_textFieldFill; }
    double textFieldRadius() const { return m_textFieldRadius; }
    double textFieldBorderWidth() const { return m_textFieldBorderWidth; }
    double textFieldFocusedBorderWidth() const { return m_textFieldFocusedBorderWidth; }
    QColor textFieldFocusedBorderColor() const { return m_textFieldFocusedBorderColor; }
    double filledButtonMinHeight() const { return m_filledButtonMinHeight; }
    double filledButtonRadius() const { return m_filledButtonRadius; }
    bool filledButtonFillsWidth() const { return m_filledButtonFillsWidth; }
    double chipRadius() const { return m_chipRadius; }

    // Compares each member, scheme and text styles included, so a field added later counts without
    // further work, provided its type has an operator== too.
    friend bool operator==(const AppTheme&, const AppTheme&) = default;

private:
    // Private so that m_dark, the scheme and the fixed surfaces come from one source: the
    // brightness is read from the scheme and not passed separately, where the two could disagree.
    explicit AppTheme(const ColorScheme& scheme);

    // Members initialise in declaration order. m_dark chooses the fixed surfaces and m_typography
    // supplies m_navigationLabel, so moving either below its users would make them read an
    // uninitialised member.
    bool m_dark = false;
    ColorScheme m_scheme;
    TypeScale m_typography;
    // A default QColor is invalid, so each colour field needs a value in the constructor. It also
    // needs a mix line in lerp(), or it will jump at the midpoint of an animation.
    QColor m_pageBackground;
    QColor m_barSurface;
    QColor m_topBarForeground;
    int m_topBarElevation = 0;
    // One step above the resting elevation of 0, for when content has scrolled under the bar.
    int m_topBarScrolledElevation = 1;
    bool m_topBarCenteredTitle = false;
    QColor m_navigationIndicator;
    // A copy of the type scale's labelMedium, taken at construction.
    TextStyle m_navigationLabel;
    QColor m_cardBackground;
    double m_cardRadius = 12;
    int m_cardElevation = 0;
    QColor m_textFieldFill;
    double m_textFieldRadius = 10;
    // No border is drawn at rest, where the fill alone marks the field; focus brings in the 1.5
    // wide border below.
    double m_textFieldBorderWidth = 0;
    double m_textFieldFocusedBorderWidth = 1.5;
    QColor m_textFieldFocusedBorderColor;
    double m_filledButtonMinHeight = 50;
    double m_filledButtonRadius = 10;
    bool m_filledButtonFillsWidth = true;
    double m_chipRadius = 8;
};

} // namespace lumora

#pragma once

#include "core/state/view_model.h"
#include "core/theme/theme_state.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class ThemeNotifier;
// The settings page: which theme-mode segment and which swatch show as selected (always the
// stored state, never the last tap), the accent palette, and signing out.
class SettingsViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int themeModeIndex READ themeModeIndex NOTIFY themeChanged)
    // Index in the palette of the stored accent colour; -1 for a colour outside the palette.
    Q_PROPERTY(int selectedSwatch READ selectedSwatch NOTIFY themeChanged)
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)

public:
    struct Swatch {
        QString label;
        QRgb color;
    };
    static const QList<Swatch>& accentPalette();
    // Segments in display order: "Sombre", "Clair", "Système".
    static ThemeMode modeOfSegment(int index);
    static int segmentOfMode(ThemeMode mode);

    explicit SettingsViewModel(QObject* parent = nullptr);

    int themeModeIndex() const;
    int selectedSwatch() const;
    QVariantList palette() const;

    Q_INVOKABLE void chooseSegment(int index);
    Q_INVOKABLE void chooseAccent(const QColor& color);
    // The sign-out dialog's answer: only yes signs out, here at once; a server that did not hear
    // it is told again in the background, and the message bar says so.
    Q_INVOKABLE void answerLogout(bool yes);

Q_SIGNALS:
    void themeChanged();

private:
    // Taken from the scope on every use rather than kept: the holder belongs to its provider.
    ThemeNotifier* theme() const;
};

} // namespace lumora

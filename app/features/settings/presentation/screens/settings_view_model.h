#pragma once

#include "core/state/view_model.h"
#include "core/theme/theme_state.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class ThemeNotifier;
// The settings page: which theme-mode segment, swatch and language show as selected (always the
// stored state, never the last tap), the accent palette, and signing out.
class SettingsViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int themeModeIndex READ themeModeIndex NOTIFY themeChanged)
    // Index in the palette of the stored accent colour; -1 for a colour outside the palette.
    Q_PROPERTY(int selectedSwatch READ selectedSwatch NOTIFY themeChanged)
    // { key (the French label, stable), label (translated), color } per swatch.
    Q_PROPERTY(QVariantList palette READ palette NOTIFY paletteChanged)
    // 0 for French, 1 for English, in the order the language segments show.
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY languageChanged)
    // The server's catalogue: "Catalogue du 01/01/2027 à 02:10", "Génération 3", "Prix du
    // 01/01/2027"; empty until it arrived, and for a server that does not say.
    Q_PROPERTY(QStringList catalogueLines READ catalogueLines NOTIFY catalogueChanged)

public:
    struct Swatch {
        QString label; // the source text, in the context of this class
        QRgb color;
    };
    static const QList<Swatch>& accentPalette();
    // Segments in display order: "Sombre", "Clair", "Système".
    static ThemeMode modeOfSegment(int index);
    static int segmentOfMode(ThemeMode mode);

    explicit SettingsViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    int themeModeIndex() const;
    int selectedSwatch() const;
    QVariantList palette() const;
    int languageIndex() const;
    QStringList catalogueLines() const;

    Q_INVOKABLE void chooseSegment(int index);
    Q_INVOKABLE void chooseAccent(const QColor& color);
    // Only another language is a choice; it shows once its preference write has completed.
    Q_INVOKABLE void chooseLanguage(int index);
    // The sign-out dialog's answer: only yes signs out, here at once; a server that did not hear
    // it is told again in the background, and the message bar says so.
    Q_INVOKABLE void answerLogout(bool yes);

Q_SIGNALS:
    void themeChanged();
    void languageChanged();
    void catalogueChanged();
    // Only when the interface language changes (see ViewModel).
    void paletteChanged();

private:
    // Taken from the scope on every use rather than kept: the holder belongs to its provider.
    ThemeNotifier* theme() const;
};

} // namespace lumora

/*
 * Presents the stored theme, language and catalogue state to QML and passes the user's choices on
 * to the notifiers that own that state. Nothing is cached here: getters read the providers at each
 * call, and the constructor's watches turn provider changes into the signals that make QML call
 * those getters again. A choice therefore shows when its notifier changes state, not when it is
 * tapped. Sign-out runs as a free coroutine, so it does not depend on the page staying open.
 */
#include "features/settings/presentation/screens/settings_view_model.h"

#include "core/i18n/language_notifier.h"
#include "core/messages/message_queue.h"
#include "core/theme/theme_notifier.h"
#include "features/auth/data/auth_providers.h"
#include "features/collection/data/collection_providers.h"

#include <QPointer>
#include <QVariantMap>
#include <algorithm>

namespace lumora {

// Built once and returned by reference. The order matters, because selectedSwatch returns a
// position in this list and palette exposes the entries in the same order. QT_TR_NOOP only marks
// the labels for translation and leaves the text unchanged.
const QList<SettingsViewModel::Swatch>& SettingsViewModel::accentPalette() {
    // Labels are source texts; palette() shows them translated.
    static const QList<Swatch> palette{
        {QStringLiteral(QT_TR_NOOP("Violet")), 0xFF6750A4},
        {QStringLiteral(QT_TR_NOOP("Bleu")), 0xFF1565C0},
        {QStringLiteral(QT_TR_NOOP("Cyan")), 0xFF006D77},
        {QStringLiteral(QT_TR_NOOP("Vert")), 0xFF2E7D32},
        {QStringLiteral(QT_TR_NOOP("Or")), 0xFFF9A825},
        {QStringLiteral(QT_TR_NOOP("Orange")), 0xFFE65100},
        {QStringLiteral(QT_TR_NOOP("Rouge")), 0xFFC62828},
        {QStringLiteral(QT_TR_NOOP("Rose")), 0xFFAD1457},
        {QStringLiteral(QT_TR_NOOP("Anthracite")), 0xFF37474F},
        {QStringLiteral(QT_TR_NOOP("Indigo")), 0xFF283593},
    };
    return palette;
}

// Inverse of segmentOfMode; the two must change together. An index other than 0 or 1, including a
// negative one, gives System.
ThemeMode SettingsViewModel::modeOfSegment(int index) {
    switch (index) {
    case 0:
        return ThemeMode::Dark;
    case 1:
        return ThemeMode::Light;
    default:
        return ThemeMode::System;
    }
}

int SettingsViewModel::segmentOfMode(ThemeMode mode) {
    switch (mode) {
    case ThemeMode::Dark:
        return 0;
    case ThemeMode::Light:
        return 1;
    case ThemeMode::System:
        break;
    }
    // System leaves the switch by break and gets 2, the last segment. With no default label, a
    // compiler can warn when a new mode is not handled here.
    return 2;
}

SettingsViewModel::SettingsViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(themeProvider, [this] { emit themeChanged(); });
    watch(languageProvider, [this] { emit languageChanged(); });
    watch(catalogueInfoProvider, [this] { emit catalogueChanged(); });
}

QStringList SettingsViewModel::catalogueLines() const {
    const auto& state = scope().read(catalogueInfoProvider);
    // A state may hold an earlier value beside an error, so both are checked; after a failure the
    // lines disappear rather than show old figures.
    if (!state.hasValue() || state.hasError())
        return {};
    const CatalogueInfo& info = state.value();
    QStringList lines;
    // Each date line is left out when its date is invalid, while the generation line is present
    // for every value. The result thus has one to three lines.
    if (info.updatedAt.isValid())
        lines << tr("Catalogue du %1 à %2")
                     .arg(info.updatedAt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")),
                          info.updatedAt.toLocalTime().toString(QStringLiteral("HH:mm")));
    // Each chained arg fills the lowest-numbered marker left, so the calls must follow the
    // numbering: generation, cards, printings, sets.
    lines << tr("Génération %1 · %2 cartes, %3 impressions, %4 éditions")
                 .arg(info.generation)
                 .arg(info.cards)
                 .arg(info.printings)
                 .arg(info.sets);
    if (info.pricesDate.isValid())
        lines << tr("Prix du %1").arg(info.pricesDate.toString(QStringLiteral("dd/MM/yyyy")));
    return lines;
}

ThemeNotifier* SettingsViewModel::theme() const {
    return scope().read(themeProvider);
}

int SettingsViewModel::themeModeIndex() const {
    return segmentOfMode(theme()->state().themeMode());
}

int SettingsViewModel::selectedSwatch() const {
    const QRgb accent = theme()->state().accentColor().rgba();
    const auto& swatches = accentPalette();
    // The match is on the exact ARGB value, alpha included. A stored 0xFF1565C0 is found at
    // position 1; the same blue with another alpha gives -1.
    const auto found =
        std::find_if(swatches.begin(), swatches.end(),
                     [accent](const Swatch& swatch) { return swatch.color == accent; });
    return found == swatches.end() ? -1 : int(found - swatches.begin());
}

QVariantList SettingsViewModel::palette() const {
    QVariantList entries;
    // The label serves twice: untranslated as the key, so it stays the same in every language, and
    // as the source text that tr looks up, which needs it as UTF-8 bytes.
    for (const Swatch& swatch : accentPalette())
        entries.append(QVariantMap{{QStringLiteral("key"), swatch.label},
                                   {QStringLiteral("label"), tr(swatch.label.toUtf8().constData())},
                                   {QStringLiteral("color"), QColor::fromRgba(swatch.color)}});
    return entries;
}

void SettingsViewModel::chooseSegment(int index) {
    // Only another segment is a choice; the selected one writes nothing.
    if (index != themeModeIndex())
        theme()->chooseThemeMode(modeOfSegment(index));
}

void SettingsViewModel::chooseAccent(const QColor& color) {
    theme()->chooseAccentColor(color);
}

int SettingsViewModel::languageIndex() const {
    return scope().read(languageProvider)->state() == AppLanguage::English ? 1 : 0;
}

void SettingsViewModel::chooseLanguage(int index) {
    // An index other than 1 selects French, mirroring languageIndex, which reports 0 for a
    // language other than English.
    read(languageProvider)->chooseLanguage(index == 1 ? AppLanguage::English : AppLanguage::French);
}

namespace {

// Signed out here in any case; a server that did not hear it is told again in the background,
// and the user knows.
QCoro::Task<> signOut(QPointer<AuthNotifier> auth) {
    // The pointer is held weakly because the notifier belongs to its provider and may already be
    // gone.
    if (!auth)
        co_return;
    try {
        co_await auth->logout();
    } catch (const SignOutUnheard& unheard) {
        MessageQueue::instance()->showFailure(
            SettingsViewModel::tr("Déconnecté. Le serveur n'a pas encore enregistré la "
                                  "déconnexion ; nouvel essai automatique"),
            unheard.text());
    }
}

} // namespace

void SettingsViewModel::answerLogout(bool yes) {
    // The returned task is dropped on purpose: a QCoro task starts at once and carries on without
    // its handle.
    if (yes)
        signOut(read(authStateProvider));
}

} // namespace lumora

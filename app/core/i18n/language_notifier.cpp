/*
 * Keeps the stored preference, the installed translation and the observable state in step. A
 * change passes through them in that order, and a write that throws leaves the other two
 * untouched.
 */
#include "core/i18n/language_notifier.h"

#include "core/async/ignoring_failure.h"
#include "core/i18n/translations.h"
#include "core/logging.h"
#include "core/storage/storage_providers.h"

namespace lumora {

// The base is initialised before `m_prefs`, so the language is read through `prefs` before the
// pointer is moved away.
LanguageNotifier::LanguageNotifier(std::shared_ptr<PrefsStorage> prefs)
    : StateHolder<AppLanguage>(prefs->getLanguage())
    , m_prefs(std::move(prefs)) {
    Translations::instance()->apply(state());
}

QCoro::Task<> LanguageNotifier::setLanguage(AppLanguage language) {
    co_await m_prefs->setLanguage(language);
    // Installed before the state changes, so whoever reacts to the new state already reads texts
    // in the new language.
    Translations::instance()->apply(language);
    setState(language);
}

void LanguageNotifier::chooseLanguage(AppLanguage language) {
    if (language != state())
        ignoringFailure(setLanguage(language), lumoraUi(), "saving the language");
}

const NotifierProvider<LanguageNotifier>
    languageProvider(QStringLiteral("languageProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_unique<LanguageNotifier>(ref.read(prefsStorageProvider));
    });

} // namespace lumora

#pragma once

#include "core/i18n/app_language.h"
#include "core/state/providers.h"
#include "core/state/state_holder.h"
#include "core/storage/prefs_storage.h"

#include <memory>

namespace lumora {

// Holds the user's interface language, loaded from the preferences at creation, and keeps the
// app's translation on it: the stored language is installed when the holder is made (start-up
// reads it before any QML loads), a new one once its preference write has succeeded.
class LanguageNotifier : public StateHolder<AppLanguage> {
    Q_OBJECT
public:
    explicit LanguageNotifier(std::shared_ptr<PrefsStorage> prefs);

    QCoro::Task<> setLanguage(AppLanguage language);
    // For the settings screen, which ignores a failed write: the language then stays as it was.
    void chooseLanguage(AppLanguage language);

private:
    std::shared_ptr<PrefsStorage> m_prefs;
};

extern const NotifierProvider<LanguageNotifier> languageProvider;

} // namespace lumora

/*
 * Maps the language enum to its stored code and back; the match is exact, so "EN" reads as French.
 */
#include "core/i18n/app_language.h"

namespace lumora {

QString languageCode(AppLanguage language) {
    return language == AppLanguage::English ? QStringLiteral("en") : QStringLiteral("fr");
}

AppLanguage languageOfCode(const QString& code) {
    return code == u"en" ? AppLanguage::English : AppLanguage::French;
}

} // namespace lumora

#pragma once

#include <QString>

namespace lumora {

// The languages the interface is written in. French is the source language: its texts are the
// ones in the code, and it needs no catalogue.
enum class AppLanguage { French, English };

inline constexpr AppLanguage defaultLanguage = AppLanguage::French;

// The code a language is stored under ("fr", "en"), and back; an unknown code is French.
QString languageCode(AppLanguage language);
AppLanguage languageOfCode(const QString& code);

} // namespace lumora

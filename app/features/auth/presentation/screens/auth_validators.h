#pragma once

#include <QString>

// The local rules of the login and registration forms. Each takes the text as typed (before any
// trimming) and returns the message to show under the field, or an empty text when it passes.
namespace lumora::validators {

// A name of blanks passes: it is sent as an empty name once trimmed.
QString requiredName(const QString& text);
QString email(const QString& text);
QString passwordLength(const QString& text);

} // namespace lumora::validators

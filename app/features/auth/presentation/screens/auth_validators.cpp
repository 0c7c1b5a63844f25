/*
 * Checks single form fields without any state; the view models treat an empty result as a pass.
 */
#include "features/auth/presentation/screens/auth_validators.h"

namespace lumora::validators {

QString requiredName(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Champ requis") : QString();
}

QString email(const QString& text) {
    return text.contains(u'@') ? QString() : QStringLiteral("Email invalide");
}

QString passwordLength(const QString& text) {
    // Counts UTF-16 units, so seven letters fail and eight pass.
    return text.size() < 8 ? QStringLiteral("Min. 8 caractères") : QString();
}

} // namespace lumora::validators

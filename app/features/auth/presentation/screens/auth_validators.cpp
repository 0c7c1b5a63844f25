/*
 * Form checks that return a translated complaint for bad input and a null string for input that
 * passes.
 */
#include "features/auth/presentation/screens/auth_validators.h"

#include <QCoreApplication>

namespace lumora::validators {

QString requiredName(const QString& text) {
    return text.isEmpty() ? QCoreApplication::translate("Validators", "Champ requis") : QString();
}

QString email(const QString& text) {
    return text.contains(u'@') ? QString()
                               : QCoreApplication::translate("Validators", "Email invalide");
}

QString passwordLength(const QString& text) {
    // Counts UTF-16 units: 7 fail, 8 pass, and an emoji may count as two.
    return text.size() < 8 ? QCoreApplication::translate("Validators", "Min. 8 caractères")
                           : QString();
}

} // namespace lumora::validators

/*
 * Checks the login form and hands a passing one to the session's notifier; progress and failure
 * then show through the inherited SessionView properties.
 */
#include "features/auth/presentation/screens/login_view_model.h"

#include "features/auth/data/auth_notifier.h"
#include "features/auth/presentation/screens/auth_validators.h"

namespace lumora {

LoginViewModel::LoginViewModel(QObject* parent)
    : SessionView(parent) {}

void LoginViewModel::toggleObscure() {
    m_obscure = !m_obscure;
    emit obscureChanged();
}

bool LoginViewModel::submit(const QString& email, const QString& password) {
    m_emailError = validators::email(email);
    m_passwordError = validators::passwordLength(password);
    emit errorsChanged();
    // Both rules have run by now, so two bad fields show two messages at once.
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty())
        return false;
    notifier()->login(email.trimmed(), password);
    return true;
}

} // namespace lumora

/*
 * Checks the login form on submit and starts the sign-in through the session's notifier, whose
 * progress and failure reach the page by the inherited session properties.
 */
#include "features/auth/presentation/screens/login_view_model.h"

#include "features/auth/data/auth_notifier.h"
#include "features/auth/presentation/screens/auth_validators.h"

namespace lumora {

LoginViewModel::LoginViewModel(ProviderContainer* scope, QObject* parent)
    : SessionView(scope, parent) {}

void LoginViewModel::toggleObscure() {
    m_obscure = !m_obscure;
    emit obscureChanged();
}

QString LoginViewModel::emailError() const {
    return m_checkedEmail ? validators::email(*m_checkedEmail) : QString();
}

QString LoginViewModel::passwordError() const {
    return m_checkedPassword ? validators::passwordLength(*m_checkedPassword) : QString();
}

bool LoginViewModel::submit(const QString& email, const QString& password) {
    m_checkedEmail = email;
    m_checkedPassword = password;
    emit errorsChanged();
    // Both getters validate the texts stored just above, so those must be set first; blanks around
    // a password count towards its check.
    if (!emailError().isEmpty() || !passwordError().isEmpty())
        return false;
    notifier()->login(email.trimmed(), password);
    return true;
}

} // namespace lumora

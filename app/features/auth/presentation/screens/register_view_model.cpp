/*
 * Checks the registration form on submit, then creates the account in a coroutine that can finish
 * after the call has returned. Submit stores the typed texts, which the error getters validate on
 * each read, and clears the page's previous failure before starting. The coroutine fills that
 * failure text again only when the attempt ends in an error and the page still exists.
 */
#include "features/auth/presentation/screens/register_view_model.h"

#include "core/messages/message_queue.h"
#include "features/auth/data/auth_notifier.h"
#include "features/auth/presentation/screens/auth_validators.h"

#include <QPointer>

namespace lumora {

RegisterViewModel::RegisterViewModel(ProviderContainer* scope, QObject* parent)
    : SessionView(scope, parent) {}

QString RegisterViewModel::nameError() const {
    return m_checkedName ? validators::requiredName(*m_checkedName) : QString();
}

QString RegisterViewModel::emailError() const {
    return m_checkedEmail ? validators::email(*m_checkedEmail) : QString();
}

QString RegisterViewModel::passwordError() const {
    return m_checkedPassword ? validators::passwordLength(*m_checkedPassword) : QString();
}

bool RegisterViewModel::submit(const QString& name, const QString& email, const QString& password) {
    m_checkedName = name;
    m_checkedEmail = email;
    m_checkedPassword = password;
    emit errorsChanged();
    if (!nameError().isEmpty() || !emailError().isEmpty() || !passwordError().isEmpty())
        return false;
    if (!m_failureText.isEmpty()) {
        m_failureText.clear();
        emit failureChanged();
    }
    attempt({.name = name.trimmed(), .email = email.trimmed(), .password = password});
    return true;
}

QCoro::Task<> RegisterViewModel::attempt(NewAccount account) {
    // Both pointers become null if their object is destroyed while the coroutine is suspended, so
    // after the wait the page's members are reached through self and only once it has been tested.
    QPointer<RegisterViewModel> self(this);
    QPointer<AuthNotifier> auth(notifier());
    co_await auth->registerAccount(std::move(account));
    // A success replaces the page (the user is signed in); only a page still shown reports.
    if (!self || !auth || !auth->state().hasError())
        co_return;
    self->m_failureText = auth->state().errorText();
    emit self->failureChanged();
    MessageQueue::instance()->showError(tr("Erreur lors de la création du compte."));
}

} // namespace lumora

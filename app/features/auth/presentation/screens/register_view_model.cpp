#include "features/auth/presentation/screens/register_view_model.h"

#include "features/auth/data/auth_notifier.h"
#include "features/auth/presentation/screens/auth_validators.h"

#include <QPointer>

namespace lumora {

RegisterViewModel::RegisterViewModel(QObject* parent)
    : SessionView(parent) {}

bool RegisterViewModel::submit(const QString& name, const QString& email, const QString& password) {
    m_nameError = validators::requiredName(name);
    m_emailError = validators::email(email);
    m_passwordError = validators::passwordLength(password);
    emit errorsChanged();
    if (!m_nameError.isEmpty() || !m_emailError.isEmpty() || !m_passwordError.isEmpty() ||
        !notifier())
        return false;
    attempt(name.trimmed(), email.trimmed(), password);
    return true;
}

QCoro::Task<> RegisterViewModel::attempt(QString name, QString email, QString password) {
    QPointer<RegisterViewModel> self(this);
    QPointer<AuthNotifier> auth(notifier());
    co_await auth->registerAccount(std::move(name), std::move(email), std::move(password));
    // The session going to loading usually replaces this page; only a page still shown reports.
    if (self && auth && auth->state().hasError())
        emit self->failed();
}

} // namespace lumora

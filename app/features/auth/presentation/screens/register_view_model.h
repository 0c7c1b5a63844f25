#pragma once

#include "features/auth/data/auth_repository.h"
#include "features/auth/presentation/screens/session_view.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// The registration form. A failed attempt leaves the page on screen with everything typed: the
// page shows the failure in its error box, and the message bar says the account was not created.
class RegisterViewModel : public lumora::SessionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    // Why this page's last attempt failed; empty before one fails (an older failure of the
    // session, a refused login say, is the login page's business).
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)

public:
    explicit RegisterViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    QString nameError() const;
    QString emailError() const;
    QString passwordError() const;
    QString failureText() const { return m_failureText; }

    // Returns whether an attempt was started.
    Q_INVOKABLE bool submit(const QString& name, const QString& email, const QString& password);

Q_SIGNALS:
    void errorsChanged();
    void failureChanged();

private:
    QCoro::Task<> attempt(NewAccount account);

    // The texts last checked: their messages are worded when read, in the language of the moment.
    std::optional<QString> m_checkedName;
    std::optional<QString> m_checkedEmail;
    std::optional<QString> m_checkedPassword;
    QString m_failureText;
};

} // namespace lumora

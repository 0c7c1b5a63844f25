#pragma once

#include "features/auth/presentation/screens/session_view.h"

#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// The login form: validation on submit only, the password's visibility, and the attempt.
class LoginViewModel : public lumora::SessionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    Q_PROPERTY(bool obscure READ obscure NOTIFY obscureChanged)

public:
    explicit LoginViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    QString emailError() const;
    QString passwordError() const;
    bool obscure() const { return m_obscure; }

    Q_INVOKABLE void toggleObscure();
    // Shows the failing rules' messages, or signs in with the email trimmed and the password as
    // typed. Returns whether an attempt was started.
    Q_INVOKABLE bool submit(const QString& email, const QString& password);

Q_SIGNALS:
    void errorsChanged();
    void obscureChanged();

private:
    // The texts last checked: their messages are worded when read, in the language of the moment.
    std::optional<QString> m_checkedEmail;
    std::optional<QString> m_checkedPassword;
    bool m_obscure = true;
};

} // namespace lumora

#pragma once

#include "features/auth/presentation/screens/session_view.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The registration form. The page itself never shows the failure's text: when an attempt ends
// in error while the page is still there, it only hears `failed`.
class RegisterViewModel : public SessionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)

public:
    explicit RegisterViewModel(QObject* parent = nullptr);

    QString nameError() const { return m_nameError; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }

    // Returns whether an attempt was started.
    Q_INVOKABLE bool submit(const QString& name, const QString& email, const QString& password);

Q_SIGNALS:
    void errorsChanged();
    void failed();

private:
    QCoro::Task<> attempt(QString name, QString email, QString password);

    QString m_nameError;
    QString m_emailError;
    QString m_passwordError;
};

} // namespace lumora

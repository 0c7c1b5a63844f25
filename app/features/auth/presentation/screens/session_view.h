#pragma once

#include "core/state/view_model.h"

#include <QtQml/qqmlregistration.h>

namespace lumora {

class AuthNotifier;

// What both sign-in pages show of the session: whether an attempt runs (the button is busy), the
// text of the last failure (the pages' error boxes), and whether that failure is a session
// restore that could not reach the backend (the login page then offers to try again).
class SessionView : public lumora::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY sessionChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY sessionChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY sessionChanged)
    Q_PROPERTY(bool canRetryRestore READ canRetryRestore NOTIFY sessionChanged)

public:
    explicit SessionView(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    bool busy() const;
    bool hasError() const;
    QString errorText() const;
    bool canRetryRestore() const;

    // Checks the stored session again.
    Q_INVOKABLE void retryRestore();

Q_SIGNALS:
    void sessionChanged();

protected:
    // Taken from the scope on every use rather than kept: the holder belongs to its provider.
    AuthNotifier* notifier() const;
};

} // namespace lumora

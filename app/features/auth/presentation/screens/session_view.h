#pragma once

#include "core/state/provider_container.h"

#include <QObject>

namespace lumora {

class AuthNotifier;

// What both sign-in pages show of the session: whether an attempt runs (the button is busy) and
// the text of the last failure (the login page's error box).
class SessionView : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY sessionChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY sessionChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY sessionChanged)

public:
    explicit SessionView(QObject* parent = nullptr);

    bool busy() const;
    bool hasError() const;
    QString errorText() const;

Q_SIGNALS:
    void sessionChanged();

protected:
    AuthNotifier* notifier() const { return m_notifier; }

private:
    AuthNotifier* m_notifier = nullptr;
    Subscription m_subscription;
};

} // namespace lumora

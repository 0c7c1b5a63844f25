#pragma once

#include "core/state/async_value.h"

#include <QObject>

namespace lumora {

// Base of every state holder (AuthNotifier, ThemeNotifier, ...): one state value that watchers
// see, replaced whole by the holder's operations.
class StateHolderBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged();
};

template <class S> class StateHolder : public StateHolderBase {
public:
    using State = S;
    explicit StateHolder(S initial, QObject* parent = nullptr)
        : StateHolderBase(parent)
        , m_state(std::move(initial)) {}

    const S& state() const { return m_state; }

protected:
    // Every assignment is a change: watchers rebuild even when the new state equals the old.
    void setState(S state) {
        m_state = std::move(state);
        emit stateChanged();
    }

private:
    S m_state;
};

} // namespace lumora

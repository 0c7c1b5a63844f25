#pragma once

#include "core/state/async_value.h"
#include "core/state/generation.h"
#include "core/state/provider_container.h"
#include "core/state/state_holder.h"
#include "features/auth/data/auth_repository.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <optional>

namespace lumora {

using SessionState = AsyncValue<std::optional<UserModel>>;

// Whether `state` holds a signed-in user: loading, an error and "nobody" all count as signed out.
bool isSignedIn(const SessionState& state);

// Who is signed in. Created loading; the stored session is checked at creation, and again only
// when the user asks for it after a restore that could not reach the backend. The operations
// never throw except logout: their outcome is the state.
//
// Whenever the signed-in account changes (a sign-in, a sign-out, a restored session), the values
// of the session that ends are dropped from `scope` before anyone hears of the change, so what
// the next account is shown is built for it alone.
class AuthNotifier : public StateHolder<SessionState> {
    Q_OBJECT
public:
    explicit AuthNotifier(std::shared_ptr<AuthRepository> repository,
                          ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    QCoro::Task<> login(QString email, QString password);
    QCoro::Task<> registerAccount(NewAccount account);
    // Throws what the repository threw; the state then keeps the user (the store is erased).
    QCoro::Task<> logout();
    // Checks the stored session again (loading, then the user, none or the failure).
    QCoro::Task<> restore();

    // Whether the state's error is a session restore that never reached the backend (refused
    // connection, time-out): the stored token may well be valid, so trying again makes sense.
    bool restoreUnreachable() const;

private:
    // Loading, then data or error from `attempt`, unless a newer attempt (or a sign-out) came
    // meanwhile: overlapping attempts are possible (Enter submits while the button is busy), and
    // the one the user made last decides.
    QCoro::Task<> guard(QCoro::Task<std::optional<UserModel>> attempt, Generation::Ticket ticket);
    // The new state, after ending the session of the account it no longer holds.
    void enter(SessionState state);

    std::shared_ptr<AuthRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
    std::optional<qint64> m_sessionUser;
    Generation m_attempts;
    bool m_restoring = false; // the last attempt is a restore
};

} // namespace lumora

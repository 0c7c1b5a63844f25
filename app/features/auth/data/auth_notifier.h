#pragma once

#include "core/state/async_value.h"
#include "core/state/generation.h"
#include "core/state/provider_container.h"
#include "core/state/state_holder.h"
#include "features/auth/data/auth_repository.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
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
    // Signed out locally whatever the server says (the store is erased). A sign-out the server
    // did not take throws SignOutUnheard after that, and the server is told again later, until
    // it hears (or says the token is no longer one it knows).
    QCoro::Task<> logout();
    // The first wait before telling the server again; each further try waits twice as long, up
    // to ten minutes.
    void setRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }
    // Sign-outs the server has yet to hear.
    qsizetype unheardSignOuts() const { return m_unheard.size(); }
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
    void tellServerLater(QString token);
    QCoro::Task<> tellServerAgain();
    QStringList m_unheard; // tokens, in memory only
    std::chrono::milliseconds m_retryDelay = std::chrono::seconds(30);
    std::chrono::milliseconds m_nextRetry{0};
    QTimer m_retry;
    bool m_restoring = false; // the last attempt is a restore
};

} // namespace lumora

/*
 * Runs the session as a series of numbered attempts: restoring, signing in and registering each
 * take a ticket, show loading and hand their request to guard(), which publishes the outcome only
 * while that ticket is the newest. State changes go through enter(), which compares account ids
 * and ends the old session before the new state is set. Logout leaves tokens the server missed in
 * a list that a single-shot timer works through.
 */
#include "features/auth/data/auth_notifier.h"

#include "core/api/api_error.h"
#include "core/logging.h"
#include "core/messages/message_queue.h"
#include "core/storage/secure_storage_service.h"

#include <QPointer>

namespace lumora {

namespace {

// Widens a task that yields a user to the optional form guard() takes, so sign-ins and restores
// share one path; exceptions pass through unchanged.
QCoro::Task<std::optional<UserModel>> someone(QCoro::Task<UserModel> attempt) {
    co_return co_await std::move(attempt);
}

} // namespace

bool isSignedIn(const SessionState& state) {
    return state.kind() == SessionState::Kind::Data && state.value().has_value();
}

AuthNotifier::AuthNotifier(std::shared_ptr<AuthRepository> repository, ProviderContainer* scope,
                           QObject* parent)
    : StateHolder<SessionState>(SessionState::loading(), parent)
    , m_repository(std::move(repository))
    , m_scope(scope) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { tellServerAgain(); });
    m_restoring = true;
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle,
    // and guard() turns a failed attempt into an error state.
    guard(m_repository->getMe(), m_attempts.next());
}

QCoro::Task<> AuthNotifier::restore() {
    const auto ticket = m_attempts.next();
    m_restoring = true;
    enter(SessionState::loading());
    co_await guard(m_repository->getMe(), ticket);
}

QCoro::Task<> AuthNotifier::login(QString email, QString password) {
    const auto ticket = m_attempts.next();
    m_restoring = false;
    enter(SessionState::loading());
    co_await guard(someone(m_repository->login(std::move(email), std::move(password))), ticket);
}

QCoro::Task<> AuthNotifier::registerAccount(NewAccount account) {
    const auto ticket = m_attempts.next();
    m_restoring = false;
    enter(SessionState::loading());
    co_await guard(someone(m_repository->registerAccount(std::move(account))), ticket);
}

bool AuthNotifier::restoreUnreachable() const {
    if (!m_restoring || !state().hasError())
        return false;
    // An exception_ptr reveals its type only when rethrown, so the stored failure is thrown here
    // and sorted by the handlers.
    try {
        std::rethrow_exception(state().error());
    } catch (const SecureStorageError&) {
        return true; // the keyring did not answer: once unlocked, the token is there
    } catch (const ApiError& failure) {
        switch (failure.kind()) {
        case ApiError::Kind::ConnectionError:
        case ApiError::Kind::ConnectionTimeout:
        case ApiError::Kind::SendTimeout:
        case ApiError::Kind::ReceiveTimeout:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

QCoro::Task<> AuthNotifier::guard(QCoro::Task<std::optional<UserModel>> attempt,
                                  Generation::Ticket ticket) {
    // The notifier may be destroyed while the attempt is suspended; this pointer then reads null
    // and the outcome is dropped.
    QPointer<AuthNotifier> self(this);
    SessionState outcome = SessionState::loading();
    try {
        outcome = SessionState::data(co_await std::move(attempt));
    } catch (...) {
        outcome = SessionState::error(std::current_exception());
        qCInfo(lumoraSession) << "session attempt failed:" << outcome.errorText();
    }
    // Only the newest attempt speaks: a slow restore ending after a sign-in changes nothing.
    if (self && self->m_attempts.isCurrent(ticket))
        self->enter(std::move(outcome));
}

void AuthNotifier::enter(SessionState state) {
    const std::optional<qint64> user =
        isSignedIn(state) ? std::optional<qint64>(state.value()->id()) : std::nullopt;
    // Loading and errors count as nobody: restoring while user 7 is signed in goes from 7 to none
    // and back to 7, ending the session twice. A new state for the same id ends nothing.
    if (user != m_sessionUser) {
        m_sessionUser = user;
        if (m_scope)
            m_scope->endSession();
        // What was said to the last account (its cards' names, a "Réessayer") is not the next's.
        MessageQueue::instance()->clear();
    }
    setState(std::move(state));
}

QCoro::Task<> AuthNotifier::logout() {
    QPointer<AuthNotifier> self(this);
    const auto repository = m_repository;
    std::optional<SignOutUnheard> unheard;
    try {
        co_await repository->logout();
    } catch (const SignOutUnheard& failure) {
        unheard = failure;
    }
    if (!self)
        co_return;
    // Drawing a ticket makes an attempt still in flight stale, so its late answer cannot sign the
    // user back in.
    self->m_attempts.next();
    self->enter(SessionState::data(std::nullopt));
    if (!unheard)
        co_return;
    // The token is empty when the keyring could not be read, which leaves nothing to revoke later.
    if (!unheard->token().isEmpty())
        self->tellServerLater(unheard->token());
    throw *unheard;
}

void AuthNotifier::tellServerLater(QString token) {
    m_unheard.append(std::move(token));
    // With a round already scheduled, the token just joins it; only an idle timer starts over from
    // the first delay.
    if (!m_retry.isActive()) {
        m_nextRetry = m_retryDelay;
        m_retry.start(m_nextRetry);
    }
}

QCoro::Task<> AuthNotifier::tellServerAgain() {
    QPointer<AuthNotifier> self(this);
    const auto repository = m_repository;
    // The round walks a copy, because a logout during an await may append to m_unheard.
    const QStringList tokens = m_unheard;
    QStringList left;
    for (const QString& token : tokens) {
        try {
            co_await repository->revoke(token);
        } catch (const ApiError& failure) {
            // A token the server no longer knows is as good as revoked.
            if (failure.status() != 401)
                left.append(token);
        } catch (...) {
            left.append(token);
        }
        if (!self)
            co_return;
    }
    // Sign-outs that came while these were told wait for the next round.
    for (const QString& token : self->m_unheard)
        if (!tokens.contains(token))
            left.append(token);
    self->m_unheard = left;
    if (left.isEmpty())
        co_return;
    qCInfo(lumoraSession) << left.size() << "sign-out(s) not yet heard by the server";
    // From the default 30 s the waits run 60, 120, 240 and 480 s, then 960 is capped at 600.
    self->m_nextRetry =
        std::min<std::chrono::milliseconds>(self->m_nextRetry * 2, std::chrono::minutes(10));
    self->m_retry.start(self->m_nextRetry);
}

} // namespace lumora

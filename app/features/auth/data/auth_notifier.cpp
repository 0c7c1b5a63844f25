#include "features/auth/data/auth_notifier.h"

#include "core/api/api_error.h"
#include "core/logging.h"

#include <QPointer>

namespace lumora {

namespace {

QCoro::Task<std::optional<UserModel>> someone(QCoro::Task<UserModel> attempt) {
    co_return co_await std::move(attempt);
}

} // namespace

bool isSignedIn(const SessionState& state) {
    return state.kind() == SessionState::Kind::Data && state.value().has_value();
}

AuthNotifier::AuthNotifier(std::shared_ptr<AuthRepository> repository, QObject* parent)
    : StateHolder<SessionState>(SessionState::loading(), parent)
    , m_repository(std::move(repository)) {
    m_restoring = true;
    guard(m_repository->getMe());
}

QCoro::Task<> AuthNotifier::restore() {
    m_restoring = true;
    setState(SessionState::loading());
    co_await guard(m_repository->getMe());
}

QCoro::Task<> AuthNotifier::login(QString email, QString password) {
    m_restoring = false;
    setState(SessionState::loading());
    co_await guard(someone(m_repository->login(std::move(email), std::move(password))));
}

QCoro::Task<> AuthNotifier::registerAccount(NewAccount account) {
    m_restoring = false;
    setState(SessionState::loading());
    co_await guard(someone(m_repository->registerAccount(std::move(account))));
}

bool AuthNotifier::restoreUnreachable() const {
    if (!m_restoring || !state().hasError())
        return false;
    try {
        std::rethrow_exception(state().error());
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

QCoro::Task<> AuthNotifier::guard(QCoro::Task<std::optional<UserModel>> attempt) {
    QPointer<AuthNotifier> self(this);
    SessionState outcome = SessionState::loading();
    try {
        outcome = SessionState::data(co_await std::move(attempt));
    } catch (...) {
        outcome = SessionState::error(std::current_exception());
        qCInfo(lumoraSession) << "session attempt failed:" << outcome.errorText();
    }
    if (self)
        self->setState(std::move(outcome));
}

QCoro::Task<> AuthNotifier::logout() {
    QPointer<AuthNotifier> self(this);
    const auto repository = m_repository;
    co_await repository->logout();
    if (self)
        self->setState(SessionState::data(std::nullopt));
}

} // namespace lumora

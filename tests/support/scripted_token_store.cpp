#include "support/scripted_token_store.h"

#include <QCoroTimer>

namespace lumora::test {

ScriptedTokenStore::ScriptedTokenStore(std::optional<QString> token,
                                       std::chrono::milliseconds timeout, QObject* parent)
    : SecureStorageService(QStringLiteral("lumora-test"), timeout, parent)
    , m_token(std::move(token)) {}

// Suspends the reading coroutine until releaseHanging(); a store destroyed first leaves it
// suspended, which is what a keyring that never answers does too.
struct ScriptedTokenStore::Hang {
    ScriptedTokenStore* store;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> reader) { store->m_hanging.push_back(reader); }
    void await_resume() const noexcept {}
};

void ScriptedTokenStore::releaseHanging() {
    for (std::coroutine_handle<> reader : std::exchange(m_hanging, {}))
        reader.resume();
}

QCoro::Task<std::optional<QString>> ScriptedTokenStore::readToken() {
    ++m_reads;
    switch (m_mode) {
    case Mode::Hang:
        co_await Hang{this};
        co_return current();
    case Mode::Fail:
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        throw SecureStorageError(QStringLiteral("trousseau verrouillé"));
    case Mode::Answer:
        break;
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return current();
}

std::optional<QString> ScriptedTokenStore::current() const {
    // A copy made outside the coroutine: g++ 12 moves from a member named in `co_return`,
    // which would empty the stored token after the first read.
    return m_token;
}

QCoro::Task<> ScriptedTokenStore::writeToken(QString token) {
    ++m_writes;
    if (m_mode == Mode::Hang)
        co_await Hang{this};
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    m_token = std::move(token);
}

QCoro::Task<> ScriptedTokenStore::eraseAll() {
    ++m_writes;
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    m_token.reset();
}

} // namespace lumora::test

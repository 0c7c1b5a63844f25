#include "core/api/token_read.h"

#include "core/api/api_error.h"
#include "core/storage/secure_storage_service.h"

#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace lumora {

namespace {

// Whichever comes first, the store's answer or the deadline, settles the read; the other is
// ignored. Shared because the store's coroutine may outlive the request that gave up on it.
struct TokenRace {
    bool settled = false;
    std::optional<QString> token;
    std::optional<ApiError> failure;
    std::coroutine_handle<> waiter;

    void settle() {
        settled = true;
        if (auto waiting = std::exchange(waiter, {}))
            waiting.resume();
    }
};

// Holds a plain pointer on purpose: g++ 12 can destroy a temporary awaiter with a non-trivial
// destructor twice when it sits in a co_await expression. The caller's frame keeps the race
// alive across the wait.
struct TokenRaceAwaiter {
    TokenRace* race;

    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { race->waiter = waiting; }
    std::optional<QString> await_resume() const {
        if (race->failure)
            throw *race->failure;
        return race->token;
    }
};

ApiError storeFailure(const QString& cause) {
    return ApiError(ApiError::Kind::Other,
                    QStringLiteral("Le stockage sécurisé n'a pas pu être lu : %1").arg(cause));
}

QCoro::Task<> readInto(QPointer<SecureStorageService> store, std::shared_ptr<TokenRace> race) {
    std::optional<QString> token;
    std::optional<ApiError> failure;
    try {
        token = co_await store->getToken();
    } catch (...) {
        failure = storeFailure(errorText(std::current_exception()));
    }
    if (race->settled)
        co_return;
    race->token = std::move(token);
    race->failure = std::move(failure);
    race->settle();
}

} // namespace

QCoro::Task<std::optional<QString>>
readTokenWithin(SecureStorageService* store, std::chrono::milliseconds timeout, QObject* context) {
    if (!store)
        co_return std::nullopt;
    auto race = std::make_shared<TokenRace>();
    QTimer::singleShot(timeout, context, [race, timeout] {
        if (race->settled)
            return;
        race->failure =
            storeFailure(QStringLiteral("pas de réponse après %1 ms").arg(timeout.count()));
        race->settle();
    });
    // Not awaited: if the store never answers, its coroutine stays suspended on its own and the
    // deadline above answers this request instead.
    auto reading = readInto(store, race);
    co_return co_await TokenRaceAwaiter{race.get()};
}

} // namespace lumora

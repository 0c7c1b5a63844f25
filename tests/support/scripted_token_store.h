#pragma once

#include "core/storage/secure_storage_service.h"

#include <coroutine>
#include <vector>

namespace lumora::test {

// A secure store for tests that answers from memory, one event-loop turn later (as the keychain
// does), fails, or hangs until released. Only the keychain's answers are scripted: the store's
// own time-out applies as in the app. Counts reads so a test can tell the store was asked for
// every request, or not at all.
class ScriptedTokenStore : public SecureStorageService {
    Q_OBJECT
public:
    enum class Mode { Answer, Fail, Hang };

    explicit ScriptedTokenStore(std::optional<QString> token = std::nullopt,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10),
                                QObject* parent = nullptr);

    void setMode(Mode mode) { m_mode = mode; }
    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    const std::optional<QString>& token() const { return m_token; }
    int reads() const { return m_reads; }
    int writes() const { return m_writes; }

    // Lets reads and writes hanging so far finish (reads answer the current token).
    void releaseHanging();

protected:
    QCoro::Task<std::optional<QString>> readToken() override;
    QCoro::Task<> writeToken(QString token) override;
    QCoro::Task<> eraseAll() override;

private:
    struct Hang;
    std::optional<QString> current() const;

    Mode m_mode = Mode::Answer;
    std::optional<QString> m_token;
    int m_reads = 0;
    int m_writes = 0;
    std::vector<std::coroutine_handle<>> m_hanging;
};

} // namespace lumora::test

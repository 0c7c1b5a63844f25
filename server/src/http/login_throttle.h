#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumora::http {

// Limits password attempts: per client address, a bucket of `perMinute` attempts refilled over
// a minute; per account, a growing lock after consecutive failures (30 s after the fifth, doubled
// at each further one, at most 15 minutes), lifted by a success. Safe across threads.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit LoginThrottle(int perMinute);

    // Seconds to wait before trying again, or 0 when the attempt may go on (it is then counted
    // against the address). `account` may be empty (a registration).
    int admit(const std::string& address, const std::string& account);
    void failed(const std::string& account);
    void succeeded(const std::string& account);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    struct Failures {
        int count = 0;
        Clock::time_point lockedUntil;
        Clock::time_point last;
    };
    void prune(Clock::time_point now);

    const double m_perMinute;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_addresses;
    std::unordered_map<std::string, Failures> m_accounts;
};

} // namespace lumora::http

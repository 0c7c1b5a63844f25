#include "http/login_throttle.h"

#include <algorithm>
#include <cmath>

namespace lumora::http {

namespace {

constexpr int kFreeFailures = 5;
constexpr auto kFirstLock = std::chrono::seconds(30);
constexpr auto kLongestLock = std::chrono::minutes(15);
// Past this many remembered addresses or accounts, stale ones are dropped.
constexpr std::size_t kPruneAbove = 10000;

int secondsUntil(LoginThrottle::Clock::time_point now, LoginThrottle::Clock::time_point then) {
    const double seconds = std::chrono::duration<double>(then - now).count();
    return std::max(1, static_cast<int>(std::ceil(seconds)));
}

} // namespace

LoginThrottle::LoginThrottle(int perMinute)
    : m_perMinute(std::max(1, perMinute)) {}

int LoginThrottle::admit(const std::string& address, const std::string& account) {
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    prune(now);
    if (!account.empty())
        if (auto it = m_accounts.find(account);
            it != m_accounts.end() && it->second.lockedUntil > now)
            return secondsUntil(now, it->second.lockedUntil);

    auto [it, added] = m_addresses.try_emplace(address, Bucket{m_perMinute, now});
    Bucket& bucket = it->second;
    if (!added) {
        const double minutes = std::chrono::duration<double>(now - bucket.updated).count() / 60.0;
        bucket.tokens = std::min(m_perMinute, bucket.tokens + minutes * m_perMinute);
        bucket.updated = now;
    }
    if (bucket.tokens < 1.0) {
        const double wait = (1.0 - bucket.tokens) * 60.0 / m_perMinute;
        return std::max(1, static_cast<int>(std::ceil(wait)));
    }
    bucket.tokens -= 1.0;
    return 0;
}

void LoginThrottle::failed(const std::string& account) {
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    Failures& failures = m_accounts[account];
    failures.last = now;
    if (++failures.count < kFreeFailures)
        return;
    const int doublings = std::min(failures.count - kFreeFailures, 10);
    const auto lock_ = std::min<Clock::duration>(kFirstLock * (1 << doublings), kLongestLock);
    failures.lockedUntil = now + lock_;
}

void LoginThrottle::succeeded(const std::string& account) {
    std::lock_guard lock(m_mutex);
    m_accounts.erase(account);
}

void LoginThrottle::prune(Clock::time_point now) {
    if (m_addresses.size() > kPruneAbove)
        std::erase_if(m_addresses, [&](const auto& entry) {
            return now - entry.second.updated > std::chrono::minutes(1);
        });
    if (m_accounts.size() > kPruneAbove)
        std::erase_if(m_accounts, [&](const auto& entry) {
            return entry.second.lockedUntil < now && now - entry.second.last > kLongestLock;
        });
}

} // namespace lumora::http

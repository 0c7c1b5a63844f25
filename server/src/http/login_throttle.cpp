/*
 * Holds a token bucket per address: each admitted attempt takes one token, and elapsed time gives
 * them back on the next call, so no timer is needed.
 */
#include "http/login_throttle.h"

#include <algorithm>
#include <cmath>

namespace lumora::http {

namespace {

// Past this many remembered addresses, those with a full bucket again are dropped.
constexpr std::size_t kPruneAbove = 10000;

} // namespace

LoginThrottle::LoginThrottle(int perMinute)
    : m_perMinute(std::max(1, perMinute)) {}

int LoginThrottle::admit(const std::string& address) {
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    if (m_addresses.size() > kPruneAbove)
        std::erase_if(m_addresses, [&](const auto& entry) {
            // After a minute without a call a bucket has refilled completely, so forgetting it
            // changes nothing.
            return now - entry.second.updated > std::chrono::minutes(1);
        });

    auto [it, added] = m_addresses.try_emplace(address, Bucket{m_perMinute, now});
    Bucket& bucket = it->second;
    if (!added) {
        const double minutes = std::chrono::duration<double>(now - bucket.updated).count() / 60.0;
        bucket.tokens = std::min(m_perMinute, bucket.tokens + minutes * m_perMinute);
        bucket.updated = now;
    }
    if (bucket.tokens < 1.0) {
        // Time until one whole token is there: at 5 per minute, an empty bucket gives 1 * 60 / 5 =
        // 12 seconds.
        const double wait = (1.0 - bucket.tokens) * 60.0 / m_perMinute;
        return std::max(1, static_cast<int>(std::ceil(wait)));
    }
    bucket.tokens -= 1.0;
    return 0;
}

} // namespace lumora::http

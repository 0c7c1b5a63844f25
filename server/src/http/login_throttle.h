#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumora::http {

// Limits password attempts per client address: a bucket of `perMinute` attempts refilled over a
// minute. Kept by each instance (a burst reaches one instance; counting it in the database would
// put a write on every attempt). Safe across threads.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit LoginThrottle(int perMinute);

    // Seconds to wait before trying again, or 0 when the attempt may go on (it is then counted).
    int admit(const std::string& address);

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };

    const double m_perMinute;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_addresses;
};

} // namespace lumora::http

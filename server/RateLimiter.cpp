#include "RateLimiter.h"

#include <algorithm>

#include "BoardLimits.h"

RateLimiter::RateLimiter(int per_minute) : m_per_minute(per_minute) {}

bool RateLimiter::take(const std::string& address, Clock::time_point now) {
    if (m_per_minute <= 0) return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_buckets.size() >= board_limits::RATE_LIMITED_ADDRESSES && m_buckets.count(address) == 0) {
        // Addresses whose buckets have filled again owe nothing: they are forgotten first.
        for (auto it = m_buckets.begin(); it != m_buckets.end();) {
            const double minutes = std::chrono::duration<double, std::ratio<60>>(now - it->second.filled).count();
            it = it->second.tokens + minutes * m_per_minute >= m_per_minute ? m_buckets.erase(it) : std::next(it);
        }
        // Still full: a flood from many addresses; the oldest is dropped for the newcomer.
        if (m_buckets.size() >= board_limits::RATE_LIMITED_ADDRESSES) m_buckets.erase(m_buckets.begin());
    }
    auto [it, is_new] = m_buckets.try_emplace(address, Bucket{m_per_minute, now});
    Bucket& bucket = it->second;
    if (!is_new) {
        const double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.filled).count();
        bucket.tokens = std::min(m_per_minute, bucket.tokens + minutes * m_per_minute);
        bucket.filled = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

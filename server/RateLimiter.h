#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

/// At most so many requests a minute from one address: each address has a bucket of that many,
/// filled again at that rate. Safe from several threads.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    /// `per_minute` of 0 or less lets every request through.
    explicit RateLimiter(int per_minute);

    /// Takes one request of `address` at `now`; false when its bucket is empty.
    bool take(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
    };

    double m_per_minute;
    std::unordered_map<std::string, Bucket> m_buckets;
    std::mutex m_mutex;
};

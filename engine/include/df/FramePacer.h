#pragma once

#include <chrono>
#include <functional>

namespace df {

/// Keeps frames on a fixed beat. Deadlines are absolute (start + n * frame time), so small
/// oversleeps never add up to drift; when the game falls more than a whole frame behind, the beat
/// restarts from now instead of rushing through a burst of catch-up frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    /// Reads the time; the pacer asks it rather than the clock so tests can drive it.
    using NowFunction = std::function<Clock::time_point()>;
    /// Sleeps until the given time.
    using SleepFunction = std::function<void(Clock::time_point)>;

    /// Paces with the steady clock and real sleeps.
    explicit FramePacer(int frame_time_ms);
    FramePacer(int frame_time_ms, NowFunction now, SleepFunction sleep_until);

    /// Starts the beat now.
    void start();
    /// Sleeps until the next frame's deadline (returns at once with frame time 0).
    void waitForNextFrame();
    /// Beats with another frame time from now on (a replay watched faster): the beat starts again
    /// now. A frame time of 0 stays 0.
    void setFrameTime(Clock::duration frame_time);

    /// How many times the beat has restarted because the game fell behind.
    int getResets() const { return m_resets; }
    /// When the next frame is due.
    Clock::time_point getNextDeadline() const { return m_next_deadline; }

private:
    Clock::duration m_frame_time;
    NowFunction m_now;
    SleepFunction m_sleep_until;
    Clock::time_point m_next_deadline;
    int m_resets = 0;
};

}  // namespace df

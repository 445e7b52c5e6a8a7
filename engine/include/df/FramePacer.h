#pragma once

#include <chrono>

namespace df {

/// Keeps frames on a fixed beat. Deadlines are absolute (start + n * frame time), so small
/// oversleeps never add up to drift; when the game falls more than a whole frame behind, the beat
/// restarts from now instead of rushing through a burst of catch-up frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int frame_time_ms);

    /// Starts the beat now.
    void start();
    /// Sleeps until the next frame's deadline (returns at once with frame time 0).
    void waitForNextFrame();

    /// How many times the beat has restarted because the game fell behind.
    int getResets() const { return m_resets; }

private:
    Clock::duration m_frame_time;
    Clock::time_point m_next_deadline;
    int m_resets = 0;
};

} // namespace df

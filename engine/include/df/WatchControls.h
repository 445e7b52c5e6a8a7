#pragma once

#include <chrono>
#include <vector>

#include "df/Backend.h"

namespace df {

/// The keys of a player watching a replay: Space pauses and plays on, the right arrow doubles the
/// speed (up to 16 times the recorded pace), the left arrow halves it (down to a quarter), Q stops.
/// Every key the player presses or lets go is taken out of the platform's events, so none reaches
/// the game; the recording's events take their place. Each change is logged with its frame.
class WatchControls {
public:
    /// Speeds are powers of two: from 2^MIN_SPEED_STEP to 2^MAX_SPEED_STEP times the recorded pace.
    static constexpr int MIN_SPEED_STEP = -2;
    static constexpr int MAX_SPEED_STEP = 4;

    /// Acts on the player's key presses among `events`, taken in frame `frame`, and removes every
    /// key event from them (other events, a close request among them, stay).
    void take(int frame, std::vector<WindowEvent>& events);

    bool isPaused() const { return m_paused; }
    /// Whether the player has pressed Q: the replay ends after this frame.
    bool isStopped() const { return m_stopped; }
    /// The speed as a factor of the recorded pace (0.25 to 16).
    double getSpeed() const;
    /// How long a frame lasts at this speed, given the recorded frame time.
    std::chrono::microseconds frameTime(int recorded_frame_time_ms) const;
    /// Counts the changes of speed or pause, so the loop can tell when to set its beat again.
    int getChanges() const { return m_changes; }

private:
    void logSpeed(int frame) const;

    bool m_paused = false;
    bool m_stopped = false;
    int m_speed_step = 0;
    int m_changes = 0;
};

}  // namespace df

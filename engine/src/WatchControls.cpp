/*
 * Turns key presses into the pause, speed and stop state of a recorded run's playback. take()
 * updates that state and strips the key events from the caller's list; frameTime() scales a
 * recorded frame time by the speed, which is kept as an exponent of two.
 */
#include "df/WatchControls.h"

#include <algorithm>
#include <cmath>

#include "df/LogManager.h"

namespace df {

namespace {

bool isKeyEvent(const WindowEvent& event) {
    return event.kind == WindowEvent::Kind::KeyPressed || event.kind == WindowEvent::Kind::KeyReleased;
}

}  // namespace

void WatchControls::take(int frame, std::vector<WindowEvent>& events) {
    LogManager& log = LogManager::getInstance();
    for (const WindowEvent& event : events) {
        // After a stop, later presses are ignored, so a stopped playback is not paused again.
        if (event.kind != WindowEvent::Kind::KeyPressed || m_stopped) continue;
        switch (event.key) {
            case Keyboard::SPACE:
                m_paused = !m_paused;
                ++m_changes;
                if (m_paused) {
                    log.writeFrom("Watch", "paused after frame %d", frame);
                } else {
                    logSpeed(frame);
                }
                break;
            case Keyboard::RIGHTARROW:
            case Keyboard::LEFTARROW: {
                const int step = std::clamp(m_speed_step + (event.key == Keyboard::RIGHTARROW ? 1 : -1), MIN_SPEED_STEP,
                                            MAX_SPEED_STEP);
                // At either end of the range the clamp gives back the old step, so nothing is
                // counted or logged.
                if (step == m_speed_step) break;
                m_speed_step = step;
                ++m_changes;
                if (!m_paused) logSpeed(frame);
                break;
            }
            case Keyboard::Q:
                m_stopped = true;
                m_paused = false;
                ++m_changes;
                log.writeFrom("Watch", "stopped by the player at frame %d", frame);
                break;
            default:
                break;
        }
    }
    // Removed only after the loop, which iterates this same list; key releases and ignored presses
    // go too.
    events.erase(std::remove_if(events.begin(), events.end(), isKeyEvent), events.end());
}

double WatchControls::getSpeed() const { return std::ldexp(1.0, m_speed_step); }

// A recorded 33 ms becomes 16500 microseconds at step 1 and 66000 at step -1.
std::chrono::microseconds WatchControls::frameTime(int recorded_frame_time_ms) const {
    const double micros = recorded_frame_time_ms * 1000.0 / getSpeed();
    return std::chrono::microseconds(static_cast<long long>(std::llround(micros)));
}

void WatchControls::logSpeed(int frame) const {
    // Speeds are exact powers of two, so the casts below lose nothing: 0.25 is logged as 1/4x.
    const double speed = getSpeed();
    if (speed >= 1.0) {
        LogManager::getInstance().writeFrom("Watch", "playing at %dx from frame %d", static_cast<int>(speed), frame);
    } else {
        LogManager::getInstance().writeFrom("Watch", "playing at 1/%dx from frame %d", static_cast<int>(1.0 / speed),
                                            frame);
    }
}

}  // namespace df

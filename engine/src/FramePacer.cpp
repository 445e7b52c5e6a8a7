#include "df/FramePacer.h"

#include <thread>
#include <utility>

namespace df {

FramePacer::FramePacer(int frame_time_ms)
    : FramePacer(
          frame_time_ms, [] { return Clock::now(); },
          [](Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }) {}

FramePacer::FramePacer(int frame_time_ms, NowFunction now, SleepFunction sleep_until)
    : m_frame_time(std::chrono::milliseconds(frame_time_ms > 0 ? frame_time_ms : 0)),
      m_now(std::move(now)),
      m_sleep_until(std::move(sleep_until)) {}

void FramePacer::start() { m_next_deadline = m_now() + m_frame_time; }

void FramePacer::setFrameTime(Clock::duration frame_time) {
    if (m_frame_time == Clock::duration::zero()) return;
    m_frame_time = frame_time > Clock::duration::zero() ? frame_time : Clock::duration(1);
    start();
}

void FramePacer::waitForNextFrame() {
    if (m_frame_time == Clock::duration::zero()) return;
    const Clock::time_point now = m_now();
    if (now > m_next_deadline + m_frame_time) {
        // More than a whole frame late: this frame starts now and the beat counts on from here.
        m_next_deadline = now + m_frame_time;
        ++m_resets;
        return;
    }
    if (now < m_next_deadline) m_sleep_until(m_next_deadline);
    // Deadlines step by whole frames from the start, so an oversleep is taken back next frame.
    m_next_deadline += m_frame_time;
}

}  // namespace df

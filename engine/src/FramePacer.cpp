#include "df/FramePacer.h"

#include <thread>

namespace df {

FramePacer::FramePacer(int frame_time_ms) : m_frame_time(std::chrono::milliseconds(frame_time_ms)) {}

void FramePacer::start() { m_next_deadline = Clock::now() + m_frame_time; }

void FramePacer::waitForNextFrame() {
    if (m_frame_time.count() == 0) return;
    std::this_thread::sleep_for(m_frame_time);
}

} // namespace df

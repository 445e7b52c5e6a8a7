/*
 * Stands in for a window: it keeps the last frame presented and a count of them, and plays input
 * from a script keyed by frame. A poll hands over the events that are due and removes them, so
 * each arrives once.
 */
#include "df/HeadlessBackend.h"

namespace df {

// Leaves the script alone, so events queued before opening still arrive; close() empties it.
int HeadlessBackend::open(const Config&) {
    m_presented.clear();
    m_present_count = 0;
    return 0;
}

void HeadlessBackend::close() { m_script.clear(); }

void HeadlessBackend::present(const std::vector<DrawnCell>& frame, Color) {
    m_presented = frame;
    ++m_present_count;
}

void HeadlessBackend::pollEvents(int frame, std::vector<WindowEvent>& events) {
    // The script is ordered by frame and, within a frame, by queuing order.
    auto due_end = m_script.upper_bound(frame);
    // Overdue events come too: polling frame 5 also delivers one queued for frame 3.
    for (auto entry = m_script.begin(); entry != due_end; ++entry) events.push_back(entry->second);
    m_script.erase(m_script.begin(), due_end);
}

void HeadlessBackend::queueEvent(int frame, const WindowEvent& event) { m_script.emplace(frame, event); }

void HeadlessBackend::queueKeyPress(int frame, Keyboard::Key key) {
    queueEvent(frame, WindowEvent{WindowEvent::Kind::KeyPressed, key});
}

void HeadlessBackend::queueKeyRelease(int frame, Keyboard::Key key) {
    queueEvent(frame, WindowEvent{WindowEvent::Kind::KeyReleased, key});
}

void HeadlessBackend::queueKeyTap(int frame, Keyboard::Key key) {
    queueKeyPress(frame, key);
    queueKeyRelease(frame, key);
}

void HeadlessBackend::queueClose(int frame) {
    queueEvent(frame, WindowEvent{WindowEvent::Kind::Closed, Keyboard::UNDEFINED_KEY});
}

}  // namespace df

/*
 * Feeds a recorded run back into the game: a frame's live input is replaced by its recorded
 * events, and its checksum is compared with the recorded one. A mismatch means the replay no
 * longer follows the recording.
 */
#include "df/Replayer.h"

#include <algorithm>
#include <utility>

namespace df {

Replayer::Replayer(RecordingFile recording, std::string path)
    : m_recording(std::move(recording)), m_path(std::move(path)) {}

std::uint64_t Replayer::getChecksum(int frame) const {
    if (frame < 0 || frame >= getFrameCount()) return 0;
    return m_recording.checksums[static_cast<size_t>(frame)];
}

void Replayer::replaceInput(int frame, std::vector<WindowEvent>& events) {
    // Looked up before the live events are cleared, so a close the platform asks for still goes
    // through, after the recorded events.
    const bool close_requested = std::any_of(
        events.begin(), events.end(), [](const WindowEvent& event) { return event.kind == WindowEvent::Kind::Closed; });
    events.clear();

    // The recorded events are in frame order.
    const auto& recorded = m_recording.events;
    const auto first = std::lower_bound(recorded.begin(), recorded.end(), frame,
                                        [](const RecordingFile::Event& event, int f) { return event.frame < f; });
    for (auto event = first; event != recorded.end() && event->frame == frame; ++event) {
        events.push_back(event->event);
    }
    if (close_requested) {
        m_closed_by_platform = true;
        events.push_back(WindowEvent{WindowEvent::Kind::Closed, Keyboard::UNDEFINED_KEY});
    }
}

Replayer::Verdict Replayer::check(int frame, std::uint64_t checksum) const {
    if (frame >= getFrameCount()) return Verdict::Finished;
    if (checksum != getChecksum(frame)) return Verdict::Mismatch;
    // The last frame already gives Finished: of 3 frames, 0 and 1 give Match and 2 gives Finished.
    // A wrong checksum there is still a Mismatch.
    return frame == getFrameCount() - 1 ? Verdict::Finished : Verdict::Match;
}

}  // namespace df

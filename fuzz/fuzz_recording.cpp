// Any bytes given to the recording parser either fail with one line naming the file, or give a
// recording of whole frames (a file cut short keeps those before the cut): events in frame order
// within its frames, and text that a recorder would write and that reads back as the same
// recording, cut where it was. The replayer then plays every frame of it, and the frames past its
// end, without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/RecordingFile.h"
#include "df/Replayer.h"

namespace {

constexpr const char* FILE_NAME = "fuzz.rec";

bool sameEvents(const df::RecordingFile& a, const df::RecordingFile& b) {
    if (a.events.size() != b.events.size()) return false;
    for (size_t i = 0; i < a.events.size(); ++i) {
        const df::RecordingFile::Event& x = a.events[i];
        const df::RecordingFile::Event& y = b.events[i];
        if (x.frame != y.frame || x.event.kind != y.event.kind || x.event.key != y.event.key) {
            return false;
        }
    }
    return true;
}

bool eventsInFrameOrder(const df::RecordingFile& recording) {
    int last = 0;
    for (const df::RecordingFile::Event& event : recording.events) {
        if (event.frame < last || event.frame >= recording.getFrameCount()) return false;
        last = event.frame;
    }
    return true;
}

bool readsBackTheSame(const df::RecordingFile& recording) {
    const std::string text = recording.toText();
    df::RecordingFile again;
    if (!df::RecordingFile::parse(text, FILE_NAME, again)) return false;
    return again.seed == recording.seed && again.cut_short == recording.cut_short &&
           again.checksums == recording.checksums && sameEvents(again, recording) && again.toText() == text;
}

/// Plays the recording as the engine does: recorded input in each frame, the checksum compared.
bool playsThrough(const df::RecordingFile& recording) {
    df::Replayer replayer(recording, FILE_NAME);
    size_t events_played = 0;
    for (int frame = 0; frame <= replayer.getFrameCount(); ++frame) {
        std::vector<df::WindowEvent> events;
        replayer.replaceInput(frame, events);
        events_played += events.size();
        const df::Replayer::Verdict verdict = replayer.check(frame, replayer.getChecksum(frame));
        const bool last = frame >= replayer.getFrameCount() - 1;
        if (verdict != (last ? df::Replayer::Verdict::Finished : df::Replayer::Verdict::Match)) {
            return false;
        }
    }
    return events_played == recording.events.size();
}

bool oneLineNamingTheFile(const std::string& error) {
    return !error.empty() && error.find('\n') == std::string::npos && error.find(FILE_NAME) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    df::RecordingFile recording;
    const df::Result parsed = df::RecordingFile::parse(text, FILE_NAME, recording);
    if (parsed) {
        if (!parsed.reason().empty() || !eventsInFrameOrder(recording) || !readsBackTheSame(recording) ||
            !playsThrough(recording)) {
            std::abort();
        }
    } else if (!oneLineNamingTheFile(parsed.reason())) {
        std::abort();
    }
    return 0;
}

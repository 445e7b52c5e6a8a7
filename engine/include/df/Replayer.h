#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/RecordingFile.h"

namespace df {

/// Plays a recording back: it stands in front of the platform's input, handing the engine the
/// recorded events of each frame, and compares the world's checksum with the recorded one.
class Replayer {
public:
    enum class Verdict {
        Match,     // the frame is as recorded
        Mismatch,  // the world differs from the recording in this frame
        Finished,  // the recording's last frame (or one past it) matched or was not recorded
    };

    /// `path` names the recording in log lines.
    Replayer(RecordingFile recording, std::string path);

    const std::string& getPath() const { return m_path; }
    unsigned int getSeed() const { return m_recording.seed; }
    int getFrameCount() const { return m_recording.getFrameCount(); }
    /// Whether the recording stopped before its end line: it plays to its last whole frame.
    bool isCutShort() const { return m_recording.cut_short; }
    /// The checksum recorded for `frame`; 0 past the end.
    std::uint64_t getChecksum(int frame) const;

    /// Replaces the platform's events of `frame` with the recorded ones. A close request from the
    /// platform is kept, after them, so a replay in a window can still be closed.
    void replaceInput(int frame, std::vector<WindowEvent>& events);
    /// Whether the platform (not the recording) has asked to close the window.
    bool isClosedByPlatform() const { return m_closed_by_platform; }

    /// Compares the world's checksum at the end of `frame` with the recorded one.
    Verdict check(int frame, std::uint64_t checksum) const;

private:
    RecordingFile m_recording;
    std::string m_path;
    bool m_closed_by_platform = false;
};

}  // namespace df

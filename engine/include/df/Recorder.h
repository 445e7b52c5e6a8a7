#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/Result.h"

namespace df {

/// Writes a run to a recording file (see RecordingFile) as it is played. A frame's lines reach the
/// file together when its checksum is recorded, so a run that ends in the middle of a frame leaves
/// a recording of whole frames.
class Recorder {
public:
    Recorder() = default;
    /// Closes the recording, as close() does.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Creates (or truncates) the file and writes the header with the run's seed. Fails when the
    /// file cannot be written ("cannot write <path>; this run is not recorded").
    Result open(const std::string& path, unsigned int seed);
    bool isOpen() const { return m_file.is_open(); }
    const std::string& getPath() const { return m_path; }

    /// Notes the input events of frame `frame`. Key events for keys the engine does not support
    /// change nothing and are left out.
    void recordInput(int frame, const std::vector<WindowEvent>& events);
    /// Writes the frame's events and its checksum, and pushes them to the file. Returns false when
    /// the file took them no more (a full disk, say): the recording is then closed as it stands.
    bool recordChecksum(int frame, std::uint64_t checksum);

    /// Writes the end line with the number of frames recorded and closes the file. Events of a
    /// frame with no checksum are dropped. Nothing happens when not open.
    void close();

private:
    std::ofstream m_file;
    std::string m_path;
    std::string m_pending;  // the current frame's event lines
    int m_frame_count = 0;
};

}  // namespace df

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/RecordingFile.h"
#include "df/Result.h"

namespace df {

/// Writes a run to a recording file (see RecordingFile) as it is played. A frame's lines reach the
/// file together when its checksum is recorded, so a run that ends in the middle of a frame leaves
/// a recording of whole frames.
class Recorder {
public:
    /// `max_bytes` is how big the file may grow; tests give a small one.
    explicit Recorder(std::uintmax_t max_bytes = RecordingFile::MAX_BYTES) : m_max_bytes(max_bytes) {}
    /// Closes the recording, as close() does.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Creates (or truncates) the file and writes the header with the run's seed. Fails when the
    /// file cannot be written ("cannot write <path>: <reason>; this run is not recorded"), is no regular
    /// file, or is being written by another copy of the game (the file is locked while it is
    /// recorded to).
    Result open(const std::string& path, unsigned int seed);
    bool isOpen() const { return m_file != nullptr; }
    const std::string& getPath() const { return m_path; }

    /// Notes the input events of frame `frame`. Key events for keys the engine does not support
    /// change nothing and are left out.
    void recordInput(int frame, const std::vector<WindowEvent>& events);
    /// Writes the frame's events and its checksum, and pushes them to the file. Returns false when
    /// the file took them no more (a full disk, say): the recording is then closed as it stands.
    /// A frame that would take the file past its largest size is not written: the
    /// recording ends with the frame before, whole, and isFull() tells so.
    bool recordChecksum(int frame, std::uint64_t checksum);
    bool isFull() const { return m_full; }
    /// Why the last write the file did not take failed (an errno value), or 0 when none has failed.
    int getWriteError() const { return m_write_error; }
    int getFrameCount() const { return m_frame_count; }

    /// Writes the end line with the number of frames recorded and closes the file. Events of a
    /// frame with no checksum are dropped. Nothing happens when not open.
    void close();

private:
    /// Writes `text` and pushes it to the file; on failure closes the file without an end line.
    bool write(const std::string& text);

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::string m_pending;  // the current frame's event lines
    int m_frame_count = 0;
    std::uintmax_t m_max_bytes;
    std::uintmax_t m_bytes_written = 0;
    bool m_full = false;
    int m_write_error = 0;
};

}  // namespace df

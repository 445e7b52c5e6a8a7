/*
 * Writes a run's input events and checksums to a recording file as the game plays. After open(),
 * each frame hands its events to recordInput() and then its checksum to recordChecksum(), which
 * writes both together; close() adds the end line. A failed write or a full recording closes the
 * file, and later record calls then write nothing.
 */
#include "df/Recorder.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "ClaimedFile.h"
#include "FileText.h"
#include "df/RecordingFile.h"

namespace df {

namespace {

bool isKeyEvent(const WindowEvent& event) {
    return event.kind == WindowEvent::Kind::KeyPressed || event.kind == WindowEvent::Kind::KeyReleased;
}

}  // namespace

Recorder::~Recorder() { close(); }

Result Recorder::open(const std::string& path, unsigned int seed) {
    const std::string not_recorded = "; this run is not recorded";
    close();
    m_write_error = 0;
    // A device or a FIFO would take the run nowhere a replay can read it, or wait for a reader.
    if (std::filesystem::exists(path) && !isRegularFile(path)) {
        return Result::failure(path + " is not a regular file" + not_recorded);
    }
    switch (claimFileForWriting(path, m_file)) {
        case ClaimResult::Claimed:
            break;
        case ClaimResult::Taken:
            return Result::failure(path + " is being written by another copy of the game" + not_recorded);
        case ClaimResult::Failed:
            return Result::failure("cannot write " + path + ": " + std::strerror(errno) + not_recorded);
    }
    m_path = path;
    m_pending.clear();
    m_frame_count = 0;
    m_bytes_written = 0;
    m_full = false;
    // The header goes out at once, so an unwritable file is noticed before the first frame. On
    // failure write() has already closed it.
    if (!write(RecordingFile::headerLine(seed))) {
        return Result::failure("cannot write " + path + ": " + std::strerror(m_write_error) + not_recorded);
    }
    return Result::success();
}

bool Recorder::write(const std::string& text) {
    // Cleared so that an older error is not reported; EIO stands in when the library sets none.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), m_file) == text.size() && std::fflush(m_file) == 0;
    if (!written) {
        m_write_error = errno != 0 ? errno : EIO;
        // No end line: a reader then sees a recording that stops short, not a whole one.
        std::fclose(m_file);
        m_file = nullptr;
        return false;
    }
    m_bytes_written += text.size();
    return true;
}

void Recorder::recordInput(int frame, const std::vector<WindowEvent>& events) {
    if (!isOpen()) return;
    for (const WindowEvent& event : events) {
        if (isKeyEvent(event) && !Keyboard::isSupported(event.key)) continue;
        // Held back until the frame's checksum arrives, so that both go out in one write.
        m_pending += RecordingFile::eventLine(frame, event);
    }
}

bool Recorder::recordChecksum(int frame, std::uint64_t checksum) {
    if (!isOpen()) return false;
    assert(frame == m_frame_count && "frames are recorded in order from 0");
    const std::string lines = m_pending + RecordingFile::checksumLine(frame, checksum);
    m_pending.clear();
    // Past the size a replay reads, the recording ends whole here instead.
    if (m_bytes_written + lines.size() + RecordingFile::endLine(frame + 1).size() > m_max_bytes) {
        // This frame is left out. Each frame accepted before it left room for an end line, which
        // close() now uses.
        m_full = true;
        close();
        return false;
    }
    if (!write(lines)) return false;
    // Counted only after the write succeeded, since the end line carries this number.
    ++m_frame_count;
    return true;
}

void Recorder::close() {
    if (!isOpen()) return;
    write(RecordingFile::endLine(m_frame_count));
    // write() may have failed and closed the file itself.
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_pending.clear();
}

}  // namespace df

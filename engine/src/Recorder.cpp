#include "df/Recorder.h"

#include <cassert>

#include "df/RecordingFile.h"

namespace df {

namespace {

bool isKeyEvent(const WindowEvent& event) {
    return event.kind == WindowEvent::Kind::KeyPressed || event.kind == WindowEvent::Kind::KeyReleased;
}

}  // namespace

Recorder::~Recorder() { close(); }

Result Recorder::open(const std::string& path, unsigned int seed) {
    const Result unwritable = Result::failure("cannot write " + path + "; this run is not recorded");
    close();
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) return unwritable;
    m_path = path;
    m_pending.clear();
    m_frame_count = 0;
    m_file << RecordingFile::headerLine(seed);
    m_file.flush();
    if (!m_file) {
        m_file.close();
        return unwritable;
    }
    return Result::success();
}

void Recorder::recordInput(int frame, const std::vector<WindowEvent>& events) {
    if (!isOpen()) return;
    for (const WindowEvent& event : events) {
        if (isKeyEvent(event) && !Keyboard::isSupported(event.key)) continue;
        m_pending += RecordingFile::eventLine(frame, event);
    }
}

bool Recorder::recordChecksum(int frame, std::uint64_t checksum) {
    if (!isOpen()) return false;
    assert(frame == m_frame_count && "frames are recorded in order from 0");
    m_file << m_pending << RecordingFile::checksumLine(frame, checksum);
    m_file.flush();
    m_pending.clear();
    if (!m_file) {
        // No end line: a reader then sees a recording that stops short, not a whole one.
        m_file.close();
        return false;
    }
    ++m_frame_count;
    return true;
}

void Recorder::close() {
    if (!isOpen()) return;
    m_file << RecordingFile::endLine(m_frame_count);
    m_file.close();
    m_pending.clear();
}

}  // namespace df

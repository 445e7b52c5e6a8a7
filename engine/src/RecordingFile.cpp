/*
 * Defines the text format of a recording and converts it both ways: a header with version and
 * seed, then each frame's events and its 'sum' line, then an 'end' line with the frame count. The
 * line builders serve both the live recorder and toText(). load() checks the file and streams it
 * through a reader that fills the recording line by line, using the number of checksums so far as
 * the frame count. A file that stops early after its header still loads, trimmed to whole frames
 * and marked as cut short.
 */
#include "df/RecordingFile.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SettingLine.h"

namespace df {

namespace {

const char* const MAGIC = "df-recording";

// How each kind of input event is written; key events carry a key name after the word.
struct EventWord {
    WindowEvent::Kind kind;
    const char* word;
    bool has_key;
};

// Both directions use this table: eventLine() searches it by kind, readEvent() by word. A new kind
// of event needs a row here, or eventLine() has no word for it.
constexpr EventWord EVENT_WORDS[] = {
    {WindowEvent::Kind::KeyPressed, "press", true},
    {WindowEvent::Kind::KeyReleased, "release", true},
    {WindowEvent::Kind::Closed, "close", false},
    {WindowEvent::Kind::FocusLost, "focus-lost", false},
    {WindowEvent::Kind::FocusGained, "focus-gained", false},
};

const EventWord* wordOfKind(WindowEvent::Kind kind) {
    for (const EventWord& entry : EVENT_WORDS) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

const EventWord* wordNamed(const std::string& word) {
    for (const EventWord& entry : EVENT_WORDS) {
        if (word == entry.word) return &entry;
    }
    return nullptr;
}

// Tries the codes in turn until a name matches, so keys written by eventLine() are read back
// through the same names. The match is exact, case included, and out is left alone when nothing
// matches.
bool keyNamed(const std::string& name, Keyboard::Key& out) {
    for (int code = 0; code < Keyboard::KEY_COUNT; ++code) {
        const auto key = static_cast<Keyboard::Key>(code);
        if (name == Keyboard::keyName(key)) {
            out = key;
            return true;
        }
    }
    return false;
}

bool parseChecksum(const std::string& text, std::uint64_t& out) {
    // Sixteen digits of four bits fill the 64-bit value exactly, so the shifts below lose nothing.
    if (text.size() != 16) return false;
    std::uint64_t value = 0;
    for (const char ch : text) {
        int digit = 0;
        if (ch >= '0' && ch <= '9') {
            digit = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            digit = ch - 'a' + 10;
        } else {
            return false;
        }
        // Each digit moves the earlier ones up four bits: a text ending in '1f' after zeros gives
        // 1, then 1 * 16 + 15 = 31.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    out = value;
    return true;
}

// Splits on any run of whitespace, so extra spaces and a carriage return before the line end are
// accepted, and a blank line gives no words.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    std::string word;
    while (stream >> word) words.push_back(word);
    return words;
}

// Reads one recording line by line; each check returns false having set the reason.
class RecordingReader {
public:
    RecordingReader(const std::string& file_name, RecordingFile& out) : m_file_name(file_name), m_out(out) {}

    Result read(std::istream& lines) {
        std::string line;
        // Peeking ends the loop after a final newline, which would otherwise be taken for the
        // start of one more, unfinished line.
        while (lines.peek() != std::char_traits<char>::eof()) {
            ++m_line_number;
            const LineEnd end = readLine(lines, line);
            if (end == LineEnd::TooLong) {
                return failure("longer than the " + std::to_string(RecordingFile::MAX_LINE_BYTES) +
                               " bytes a record may take");
            }
            // Checked before the missing line end, so stray text after 'end' is an error and not a
            // recording cut short.
            if (m_ended) return failure("a line after the 'end' line");
            if (end == LineEnd::None) return cutShort();
            const std::vector<std::string> words = wordsOf(line);
            const bool well_formed = m_line_number == 1 ? readHeader(words) : readRecord(words);
            if (!well_formed) return Result::failure(m_reason);
        }
        if (m_line_number == 0) {
            ++m_line_number;
            return failure("empty file, no 'df-recording' header");
        }
        if (!m_ended) {
            // The missing line is the next one. This also lets a file of just the header through:
            // 1 becomes 2, so cutShort() gives a recording of 0 frames instead of reporting a
            // broken first line.
            ++m_line_number;
            return cutShort();
        }
        return Result::success();
    }

private:
    enum class LineEnd { Newline, None, TooLong };

    // Reads up to the next line end (taken, not kept). A line too long to be a record stops the
    // read, so a file of one endless line is never held whole; None is a last line the file ends
    // inside.
    static LineEnd readLine(std::istream& lines, std::string& line) {
        line.clear();
        std::streambuf& bytes = *lines.rdbuf();
        for (int next = bytes.sbumpc(); next != std::char_traits<char>::eof(); next = bytes.sbumpc()) {
            if (next == '\n') return LineEnd::Newline;
            // Tested after the line end, so a line of exactly MAX_LINE_BYTES still passes.
            if (line.size() == RecordingFile::MAX_LINE_BYTES) return LineEnd::TooLong;
            line += static_cast<char>(next);
        }
        // sbumpc() works on the buffer and leaves the stream's state alone, so the end is marked
        // by hand.
        lines.setstate(std::ios::eofbit);
        return LineEnd::None;
    }

    // The file stops before its end line, at line m_line_number: what came before it, whole
    // frames only, is the recording.
    Result cutShort() {
        if (m_line_number == 1) return failure("the file ends inside its first line; no whole 'df-recording' header");
        // A frame is whole once it has its checksum: with 3 checksums, frames 0 to 2 stay and the
        // events of frame 3 go.
        const int frames = m_out.getFrameCount();
        auto& events = m_out.events;
        events.erase(std::remove_if(events.begin(), events.end(),
                                    [frames](const RecordingFile::Event& event) { return event.frame >= frames; }),
                     events.end());
        m_out.cut_short = true;
        return Result::success();
    }

    bool readHeader(const std::vector<std::string>& words) {
        long long version = 0;
        long long seed = 0;
        if (words.size() != 5 || words[0] != MAGIC || words[1] != "version" || words[3] != "seed" ||
            !parseWholeNumber(words[2], 0, INT_MAX, version)) {
            return fail("not a recording: the first line must read 'df-recording version " +
                        std::to_string(RecordingFile::VERSION) + " seed N'");
        }
        if (version != RecordingFile::VERSION) {
            m_reason = m_file_name + " is a recording of format version " + words[2] + "; this engine plays version " +
                       std::to_string(RecordingFile::VERSION) + " only";
            return false;
        }
        // Parsed into a long long so that seeds up to UINT_MAX fit before the cast.
        if (!parseWholeNumber(words[4], 0, UINT_MAX, seed)) return fail("bad seed '" + words[4] + "'");
        m_out.seed = static_cast<unsigned int>(seed);
        return true;
    }

    bool readRecord(const std::vector<std::string>& words) {
        if (words.empty()) return fail("blank line");
        // Handled before the frame number is parsed, since 'end' is the one record that does not
        // start with one.
        if (words[0] == "end") return readEnd(words);

        long long frame = 0;
        if (!parseWholeNumber(words[0], 0, INT_MAX, frame)) return fail("bad frame number '" + words[0] + "'");
        // Each checksum completes a frame, so the count so far is the number of the frame being
        // read. After the sums of frames 0 and 1, only records of frame 2 are accepted, until its
        // own sum. This keeps the events in frame order, which toText() and the replayer rely on.
        const int expected = m_out.getFrameCount();
        if (frame != expected) {
            return fail("frame " + words[0] + " out of order; frame " + std::to_string(expected) + " expected");
        }
        if (words.size() < 2) return fail("nothing after the frame number");
        if (words[1] == "sum") return readChecksum(words);
        return readEvent(static_cast<int>(frame), words);
    }

    bool readChecksum(const std::vector<std::string>& words) {
        std::uint64_t checksum = 0;
        if (words.size() != 3) return fail("'sum' takes one checksum");
        if (!parseChecksum(words[2], checksum)) {
            return fail("bad checksum '" + words[2] + "' (16 lowercase hex digits expected)");
        }
        m_out.checksums.push_back(checksum);
        return true;
    }

    bool readEvent(int frame, const std::vector<std::string>& words) {
        const EventWord* entry = wordNamed(words[1]);
        if (!entry) return fail("unknown record '" + words[1] + "'");
        RecordingFile::Event event;
        event.frame = frame;
        event.event.kind = entry->kind;
        if (entry->has_key) {
            if (words.size() != 3) return fail("'" + words[1] + "' takes one key name");
            if (!keyNamed(words[2], event.event.key)) return fail("unknown key '" + words[2] + "'");
        } else if (words.size() != 2) {
            return fail("'" + words[1] + "' takes nothing more");
        }
        m_out.events.push_back(event);
        return true;
    }

    bool readEnd(const std::vector<std::string>& words) {
        long long frames = 0;
        if (words.size() != 2 || !parseWholeNumber(words[1], 0, INT_MAX, frames)) {
            return fail("'end' takes the number of frames");
        }
        // Must agree with the checksums read: 'end 3' needs the sums of frames 0 to 2.
        if (frames != m_out.getFrameCount()) {
            return fail("'end " + words[1] + "' but " + std::to_string(m_out.getFrameCount()) +
                        " frames were recorded");
        }
        // The recorder writes a frame's events with its checksum, so events after the last
        // checksum belong to a frame the recording never finished.
        if (!m_out.events.empty() && m_out.events.back().frame >= m_out.getFrameCount()) {
            return fail("'end " + words[1] + "' after the events of frame " + words[1] + ", which has no 'sum' line");
        }
        m_ended = true;
        return true;
    }

    // Returns false so that a check can set its reason and leave in one statement; the line named
    // is the one being read.
    bool fail(const std::string& reason) {
        m_reason = m_file_name + " line " + std::to_string(m_line_number) + ": " + reason;
        return false;
    }
    Result failure(const std::string& reason) {
        fail(reason);
        return Result::failure(m_reason);
    }

    const std::string& m_file_name;
    RecordingFile& m_out;
    std::string m_reason;
    int m_line_number = 0;
    bool m_ended = false;
};

}  // namespace

Result RecordingFile::parse(const std::string& text, const std::string& file_name, RecordingFile& out) {
    std::istringstream lines(text);
    return parse(lines, file_name, out);
}

Result RecordingFile::parse(std::istream& lines, const std::string& file_name, RecordingFile& out) {
    // Starts from an empty recording, so nothing of an earlier one remains. After a failure, out
    // may still hold the records read before the bad line.
    out = RecordingFile();
    return RecordingReader(file_name, out).read(lines);
}

Result RecordingFile::load(const std::string& path, RecordingFile& out) {
    // Emptied here as well, because the checks below can return before parse() is reached.
    out = RecordingFile();
    // Only a regular file is read, and as a stream: a FIFO would be read forever, a huge file
    // would be held whole.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return Result::failure("cannot read " + path + ": " + error.message());
    if (!std::filesystem::is_regular_file(status))
        return Result::failure("cannot read " + path + ": not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > MAX_BYTES) {
        return Result::failure(path + " is " + std::to_string(size) + " bytes, more than the " +
                               std::to_string(MAX_BYTES) + " a recording may hold");
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) return Result::failure("cannot read " + path + ": " + std::strerror(errno ? errno : EIO));
    return parse(file, path, out);
}

std::string RecordingFile::headerLine(unsigned int seed) {
    return std::string(MAGIC) + " version " + std::to_string(VERSION) + " seed " + std::to_string(seed) + "\n";
}

// Pressing the A key in frame 12 gives '12 press A'.
std::string RecordingFile::eventLine(int frame, const WindowEvent& event) {
    const EventWord* entry = wordOfKind(event.kind);
    assert(entry && "every kind of window event has a word");
    std::string line = std::to_string(frame) + " " + entry->word;
    if (entry->has_key) {
        assert(Keyboard::isSupported(event.key) && "only supported keys are recorded");
        line += std::string(" ") + Keyboard::keyName(event.key);
    }
    return line + "\n";
}

std::string RecordingFile::checksumText(std::uint64_t checksum) {
    char hex[17];
    // Padded with zeros to the 16 lowercase digits parseChecksum() insists on: 255 gives
    // 00000000000000ff. The array has one more place for the closing zero.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(checksum));
    return hex;
}

std::string RecordingFile::checksumLine(int frame, std::uint64_t checksum) {
    return std::to_string(frame) + " sum " + checksumText(checksum) + "\n";
}

std::string RecordingFile::endLine(int frame_count) { return "end " + std::to_string(frame_count) + "\n"; }

// One cursor runs through the events once, so they must be in frame order. Events of a frame
// without a checksum are not written.
std::string RecordingFile::toText() const {
    std::string text = headerLine(seed);
    size_t next_event = 0;
    for (int frame = 0; frame < getFrameCount(); ++frame) {
        for (; next_event < events.size() && events[next_event].frame == frame; ++next_event) {
            text += eventLine(frame, events[next_event].event);
        }
        text += checksumLine(frame, checksums[static_cast<size_t>(frame)]);
    }
    // A cut-short recording gets no end line, so reading the text back marks it as cut short
    // again.
    return cut_short ? text : text + endLine(getFrameCount());
}

}  // namespace df

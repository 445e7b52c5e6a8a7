#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/Result.h"

namespace df {

/// A recorded run as text: the random seed it started with, every input event with the frame it
/// arrived in, and the world's checksum at the end of every frame. One record a line:
///
///     df-recording version 1 seed 42
///     0 sum 5c1f0e6a2b3d4978
///     1 press P
///     1 release P
///     1 sum 90ab12cd34ef5678
///     end 2
///
/// Frames are numbered from 0 and each has exactly one "sum" line, in order; a frame's events come
/// before its sum. The events are "press KEY", "release KEY" (KEY as Keyboard::keyName writes it),
/// "close", "focus-lost" and "focus-gained". The last line, "end N", gives the number of frames, so
/// a file cut short is told apart from a short run.
///
/// A file that stops before its "end" line (the game killed, the power cut, the disk full) still
/// reads: its whole frames are kept and it is marked cut_short. A last line without its line end
/// is the cut, whatever it holds: the recorder writes every line whole with its end, so a line
/// that stops short is one the file could not take whole.
class RecordingFile {
public:
    /// The format this engine writes and plays. A recording of any other version is refused.
    static constexpr int VERSION = 1;

    struct Event {
        int frame = 0;
        WindowEvent event;
    };

    /// The largest recording played (and written): some three days of play at 30 frames a second.
    static constexpr std::uintmax_t MAX_BYTES = 256u * 1024u * 1024u;
    /// The longest line a record may take; the longest real one is under 50 bytes.
    static constexpr size_t MAX_LINE_BYTES = 200;

    unsigned int seed = 0;
    /// In file order, so by frame.
    std::vector<Event> events;
    /// The checksum of frame i at index i.
    std::vector<std::uint64_t> checksums;
    /// The file stopped before its "end" line: `checksums` and `events` hold its whole frames
    /// only (the events of a frame whose checksum was never written are dropped).
    bool cut_short = false;

    int getFrameCount() const { return static_cast<int>(checksums.size()); }

    /// Reads a recording from `text`, read from a file called `file_name`. On failure the reason
    /// names the file and the line ("run.rec line 3: unknown key 'Banana'"), or the file and its
    /// other format version, and `out` is left incomplete. A recording cut short is no failure
    /// (see cut_short), unless the cut leaves no whole header.
    static Result parse(const std::string& text, const std::string& file_name, RecordingFile& out);
    /// The same, read line by line from `lines`.
    static Result parse(std::istream& lines, const std::string& file_name, RecordingFile& out);
    /// The same from the file at `path`, read as a stream ("cannot read <path>: <why>" when it
    /// cannot be opened or is no regular file; "<path> is N bytes, more than ..." past MAX_BYTES).
    static Result load(const std::string& path, RecordingFile& out);

    /// The lines a recorder writes, each with its line end.
    static std::string headerLine(unsigned int seed);
    static std::string eventLine(int frame, const WindowEvent& event);
    static std::string checksumLine(int frame, std::uint64_t checksum);
    static std::string endLine(int frame_count);
    /// A checksum as the file writes it: 16 lowercase hex digits.
    static std::string checksumText(std::uint64_t checksum);

    /// The whole recording as a recorder would have written it (without the end line when it was
    /// cut short).
    std::string toText() const;
};

}  // namespace df

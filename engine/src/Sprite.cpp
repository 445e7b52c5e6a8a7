/*
 * Parses the text form of a sprite: a header of settings, then frames that each open with a mark
 * line and hold exactly `height` rows. One index, `at`, moves through the lines across three
 * stages: header, frames and trailing blanks. The first fault ends the parse with a message, which
 * names a line counted from 1 unless a required key is absent. The sprite is built in a local
 * object, so a failed parse leaves the caller's sprite as it was.
 */
#include "df/Sprite.h"

#include "SettingLine.h"

#include <climits>
#include <cstdio>
#include <map>
#include <sstream>
#include <utility>

namespace df {

namespace {

constexpr const char* FRAME_MARK = "---";

// Both bounds are ints, so a value that passes them fits the cast. `out` is written only on
// success.
bool parseCount(const std::string& text, int low, int high, int& out) {
    long long value = 0;
    if (!parseWholeNumber(text, low, high, value)) return false;
    out = static_cast<int>(value);
    return true;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        std::string kept;
        for (char c : line) {
            // Dropping carriage returns lets files with CRLF line ends match the frame mark
            // exactly and keeps the extra byte out of the row width.
            if (c != '\r') kept += c;
        }
        lines.push_back(kept);
    }
    return lines;
}

std::string notPrintable(unsigned char byte, size_t column) {
    char text[96];
    std::snprintf(text, sizeof text, "byte 0x%02x at column %zu is not a printable ASCII character",
                  static_cast<unsigned>(byte), column + 1);
    return text;
}

Result failure(int line, const std::string& error) {
    return Result::failure("line " + std::to_string(line) + ": " + error);
}

// Applies one header value; returns the fault, or "" when the value is good.
std::string applyHeader(Sprite& sprite, int& frame_count, const std::string& key, const std::string& value) {
    if (key == "width") {
        return parseCount(value, 1, MAX_SPRITE_SIDE, sprite.width) ? "" : "bad width '" + value + "'";
    }
    if (key == "height") {
        return parseCount(value, 1, MAX_SPRITE_SIDE, sprite.height) ? "" : "bad height '" + value + "'";
    }
    if (key == "frames") return parseCount(value, 1, INT_MAX, frame_count) ? "" : "bad frames '" + value + "'";
    if (key == "slowdown") return parseCount(value, 0, INT_MAX, sprite.slowdown) ? "" : "bad slowdown '" + value + "'";
    if (key == "color") {
        // An unknown colour name is recognised by the UNDEFINED_COLOR result, so that value cannot
        // itself be chosen in a header.
        sprite.color = colorFromString(value);
        return sprite.color != UNDEFINED_COLOR ? "" : "bad color '" + value + "'";
    }
    return "unknown header key '" + key + "'";
}

}  // namespace

Result parseSprite(const std::string& text, Sprite& out) {
    // A byte order mark is no part of the first line.
    const std::vector<std::string> lines = splitLines(withoutByteOrderMark(text));
    Sprite sprite;
    int frame_count = 0;
    std::map<std::string, int> seen;  // header key -> its line

    // The header runs up to the first frame mark.
    size_t at = 0;
    // The mark is compared untrimmed: "--- " with a trailing space is taken as a header line and
    // fails for want of an '='.
    for (; at < lines.size() && lines[at] != FRAME_MARK; ++at) {
        const int line_number = static_cast<int>(at) + 1;
        const std::string line = trimBlanks(lines[at]);
        // Comments exist only in the header; inside a frame a row starting with '#' is part of the
        // picture.
        if (line.empty() || line[0] == '#') continue;
        // Its bytes would otherwise reach the log in the fault's line.
        const std::string text_fault = findTextFault(line);
        if (!text_fault.empty()) return failure(line_number, text_fault);
        SettingLine setting;
        if (!SettingLine::split(line, setting)) return failure(line_number, "expected 'key = value' in the header");
        const std::string& key = setting.key;
        if (seen.count(key)) return failure(line_number, "header key '" + key + "' given twice");
        seen[key] = line_number;
        const std::string fault = applyHeader(sprite, frame_count, key, setting.value);
        if (!fault.empty()) return failure(line_number, fault);
    }
    // "color" and "slowdown" may be left out, in which case the Sprite's own defaults stand. Past
    // this loop the three required numbers are known to be at least 1.
    for (const char* required : {"width", "height", "frames"}) {
        if (!seen.count(required)) return Result::failure(std::string("has no ") + required + " in its header");
    }
    // Every row is padded to the width: the header alone must not ask for gigabytes.
    const long long cells = static_cast<long long>(frame_count) * sprite.width * sprite.height;
    if (cells > MAX_SPRITE_CELLS) {
        return failure(seen["frames"], std::to_string(frame_count) + " frames of " + std::to_string(sprite.width) +
                                           " x " + std::to_string(sprite.height) + " are " + std::to_string(cells) +
                                           " cells, more than the " + std::to_string(MAX_SPRITE_CELLS) +
                                           " a sprite may have");
    }
    sprite.frames.reserve(static_cast<size_t>(frame_count));

    for (int f = 0; f < frame_count; ++f) {
        const int mark_line = static_cast<int>(at) + 1;
        // This test must come before lines[at] is read: the header loop also stops at the end of
        // the text when it meets no mark.
        if (at >= lines.size()) {
            return failure(mark_line, "missing frame " + std::to_string(f + 1) + " of " + std::to_string(frame_count));
        }
        if (lines[at] != FRAME_MARK)
            return failure(mark_line, "expected '---' to start frame " + std::to_string(f + 1));
        ++at;
        Frame frame;
        frame.width = sprite.width;
        frame.height = sprite.height;
        // Rows are counted, not searched for a mark, so "---" inside a frame is drawn as cells. If
        // a frame of height 3 has only two rows, the next mark is taken as its third, and the
        // fault shows up later, where a mark is expected.
        for (int row = 0; row < sprite.height; ++row, ++at) {
            const int line_number = static_cast<int>(at) + 1;
            if (at >= lines.size()) {
                return failure(line_number, "frame " + std::to_string(f + 1) + " of " + std::to_string(frame_count) +
                                                " has only " + std::to_string(row) + " of " +
                                                std::to_string(sprite.height) + " lines");
            }
            const std::string& line = lines[at];
            // The cells show single characters: a tab, a control byte or a UTF-8 character
            // would draw as blanks and shift the rest of the row.
            for (size_t column = 0; column < line.size(); ++column) {
                const auto byte = static_cast<unsigned char>(line[column]);
                if (byte < 0x20 || byte > 0x7e) return failure(line_number, notPrintable(byte, column));
            }
            // Each byte is now known to be one printable character, so the size is the number of
            // cells. This check also keeps the subtraction below from wrapping around; with width
            // 5, "ab" gets three spaces.
            if (static_cast<int>(line.size()) > sprite.width) {
                return failure(line_number, "line longer than width " + std::to_string(sprite.width));
            }
            frame.rows.push_back(line + std::string(static_cast<size_t>(sprite.width) - line.size(), ' '));
        }
        sprite.frames.push_back(frame);
    }

    // Only blank lines may follow the last frame.
    for (; at < lines.size(); ++at) {
        const int line_number = static_cast<int>(at) + 1;
        if (lines[at] == FRAME_MARK) {
            return failure(line_number, "extra frame: the header says " + std::to_string(frame_count));
        }
        // Lines of spaces or tabs count as blank here, although within a frame a tab is a fault.
        if (!trimBlanks(lines[at]).empty()) return failure(line_number, "unexpected text after the last frame");
    }

    // The label is not part of the text, so the caller's is carried over before the move replaces
    // `out`.
    sprite.label = out.label;
    out = std::move(sprite);
    return Result::success();
}

}  // namespace df

/*
 * Turns a request's raw text into checked values, or into a Refusal with its HTTP status; an empty
 * optional means the check passed. checkSubmission goes from cheap to costly: the name, the byte
 * count, then checkRecording, which parses, counts frames, matches the seed to a day and hashes
 * last. boardDay picks the day of a table and gives seeds the same two-day window. The time comes
 * in as a parameter, and nothing is kept between calls.
 */
#include "RunSubmission.h"

#include <cstdint>

#include "BoardLimits.h"
#include "df/RecordingFile.h"
#include "df/Sha256.h"

namespace {

// The code points of `text`, or none when it is no valid UTF-8 or holds a control character
// (C0, DEL or C1) or a surrogate.
std::optional<std::size_t> printableCharacters(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t point = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            point = lead;
            length = 1;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            point = lead & 0x1f;
            length = 2;
        } else if (lead >= 0xe0 && lead < 0xf0) {
            point = lead & 0x0f;
            length = 3;
        } else if (lead >= 0xf0 && lead < 0xf5) {
            point = lead & 0x07;
            length = 4;
        } else {
            // A stray continuation byte (0x80 to 0xbf), 0xc0, 0xc1, or 0xf5 and above can start no
            // valid character.
            return std::nullopt;
        }
        // Keeps text[i + k] below inside the string when the last character is cut off.
        if (i + length > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3f);
        }
        // Indexed by length in bytes, to catch overlong forms: E0 80 AF decodes to 0x2f, below the
        // 0x800 a three-byte form must reach, so it is refused.
        static constexpr std::uint32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < SMALLEST[length] || point > 0x10ffff || (point >= 0xd800 && point < 0xe000)) return std::nullopt;
        if (point < 0x20 || (point >= 0x7f && point < 0xa0)) return std::nullopt;
        i += length;
    }
    return count;
}

const std::string NAME_RULE =
    "a name is 1 to " + std::to_string(board_limits::MAX_NAME_CHARACTERS) + " printable characters (?name=...)";

}  // namespace

std::optional<Refusal> checkName(const std::string& name) {
    // The limits count code points, not bytes: ten two-byte letters count as 10. An empty name is
    // refused by the search for a non-space too, since it finds nothing.
    const std::optional<std::size_t> characters = printableCharacters(name);
    if (!characters || *characters < board_limits::MIN_NAME_CHARACTERS ||
        *characters > board_limits::MAX_NAME_CHARACTERS || name.find_first_not_of(' ') == std::string::npos) {
        return Refusal{400, NAME_RULE};
    }
    return std::nullopt;
}

std::optional<Refusal> checkSubmission(const std::optional<std::string>& name, const std::string& body, std::time_t now,
                                       RunSubmission& out) {
    if (!name) return Refusal{400, NAME_RULE};
    if (auto bad_name = checkName(*name)) return bad_name;
    if (body.size() > board_limits::MAX_UPLOAD_BYTES) {
        return Refusal{413, "a recording of " + std::to_string(body.size()) + " bytes, more than the " +
                                std::to_string(board_limits::MAX_UPLOAD_BYTES) + " the board takes"};
    }
    if (auto refusal = checkRecording(body, now, out)) return refusal;
    // Set last: on a refusal `out` is left just as the caller passed it, as checkRecording also
    // writes only once its seed has matched.
    out.name = *name;
    return std::nullopt;
}

std::optional<Refusal> checkRecording(const std::string& body, std::time_t now, RunSubmission& out) {
    df::RecordingFile recording;
    const df::Result parsed = df::RecordingFile::parse(body, "the recording", recording);
    if (!parsed) return Refusal{422, "not a whole recording: " + parsed.reason()};
    // A cut recording replays to its cut, but a run the game never finished writing is no entry.
    if (recording.cut_short) return Refusal{422, "not a whole recording: it was cut short (no 'end' line)"};
    if (recording.getFrameCount() > board_limits::MAX_FRAMES) {
        return Refusal{413, "a recording of " + std::to_string(recording.getFrameCount()) + " frames, more than the " +
                                std::to_string(board_limits::MAX_FRAMES) + " the board replays"};
    }
    // Both seeds come from this one reading of `now`, so midnight cannot fall between the
    // comparisons. A run begun at 23:58 UTC and sent at 00:03 fails the first and matches the
    // second, and is filed under the day before.
    const CalendarDay today = CalendarDay::utcDayOf(now);
    if (recording.seed == dailySeed(today)) {
        out.day = today;
    } else if (recording.seed == dailySeed(today.previous())) {
        out.day = today.previous();
    } else {
        return Refusal{422, "seed " + std::to_string(recording.seed) + " is not the seed of the day's run (" +
                                today.toText() + ": " + std::to_string(dailySeed(today)) + ")"};
    }
    out.recording = body;
    // Taken over the same bytes that are kept, not the parsed form, and only after the checks, so
    // a refused body costs no hash.
    out.digest = df::sha256Hex(body);
    out.seed = recording.seed;
    out.frames = recording.getFrameCount();
    return std::nullopt;
}

std::optional<Refusal> boardDay(const std::optional<std::string>& day, const std::optional<std::string>& seed,
                                std::time_t now, CalendarDay& out) {
    const CalendarDay today = CalendarDay::utcDayOf(now);
    // A given day wins: `seed` is then not even looked at, and a malformed day is refused rather
    // than replaced by today. Any day that parses is accepted, however old.
    if (day) {
        const std::optional<CalendarDay> parsed = CalendarDay::parse(*day);
        if (!parsed) return Refusal{400, "a day is written YYYY-MM-DD"};
        out = *parsed;
        return std::nullopt;
    }
    if (seed) {
        for (const CalendarDay& candidate : {today, today.previous()}) {
            // Compared as text, so the client's seed is never converted and cannot overflow; "+7"
            // or "007" does not match seed 7.
            if (std::to_string(dailySeed(candidate)) == *seed) {
                out = candidate;
                return std::nullopt;
            }
        }
        // At most 20 characters of the client's text are repeated, which keeps the reason short.
        return Refusal{400, "seed " + seed->substr(0, 20) + " is not the seed of today's run or yesterday's"};
    }
    out = today;
    return std::nullopt;
}

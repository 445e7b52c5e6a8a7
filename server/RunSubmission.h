#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/DailySeed.h"

/// Why a request is refused: its HTTP status and a reason for the client, in one line.
struct Refusal {
    int status = 400;
    std::string reason;
};

/// A run sent to the board, checked before anything is replayed.
struct RunSubmission {
    std::string name;
    std::string recording;  // exactly as sent
    std::string digest;     // SHA-256 of the recording, in hex: the same recording is one entry
    unsigned int seed = 0;
    int frames = 0;
    CalendarDay day;  // the day whose seed the recording plays
};

/// Whether `name` may stand on the board: 1 to 24 characters of valid UTF-8, none of them a
/// control character, not all of them spaces. The reason when not.
std::optional<Refusal> checkName(const std::string& name);

/// Checks a submission at `now`: the name, the size (413), the recording's form and frame count,
/// and that its seed is the day's (a run begun before midnight, UTC, counts for the day before).
/// Nothing here trusts the recording beyond its form: the replay decides what it holds.
std::optional<Refusal> checkSubmission(const std::optional<std::string>& name, const std::string& body, std::time_t now,
                                       RunSubmission& out);

/// The recording's part of checkSubmission, whatever its size: its form, its frame count and
/// its seed. Fills all of `out` but the name.
std::optional<Refusal> checkRecording(const std::string& body, std::time_t now, RunSubmission& out);

/// The day a board is asked for: `day=YYYY-MM-DD`, or `seed=N` of today or the day before, or
/// today when neither is given (400 for a bad one).
std::optional<Refusal> boardDay(const std::optional<std::string>& day, const std::optional<std::string>& seed,
                                std::time_t now, CalendarDay& out);

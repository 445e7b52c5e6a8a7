#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "BoardLimits.h"

/// What the game printed at the end of a run: "You died — 5 coins; 26 time survived; 1 max level
/// reached."
struct RunResult {
    int coins = 0;
    int time_survived = 0;
    int max_level = 0;
};

/// The first end-of-run line in a replay's output, read like any other untrusted text: a line that
/// is not exactly in the game's form counts as none.
std::optional<RunResult> firstRunResult(const std::string& output);

/// How a replay went: the run's result, or why the recording is refused.
struct Verification {
    bool accepted = false;
    RunResult result;
    std::string reason;  // when refused, one line for the player
};

/// The limits a replay runs under; the defaults are the board's (BoardLimits.h).
struct ReplayLimits {
    int cpu_seconds = board_limits::REPLAY_CPU_SECONDS;
    std::chrono::milliseconds wall_time = board_limits::REPLAY_WALL_TIME;
    std::uint64_t memory_bytes = board_limits::REPLAY_MEMORY_BYTES;
    std::uint64_t open_files = board_limits::REPLAY_OPEN_FILES;
    std::uint64_t file_bytes = board_limits::REPLAY_FILE_BYTES;
};

/// Replays recordings with the game itself, each in a child process of its own: headless, no
/// frame sleeps, in a fresh folder under `work_folder` (removed after), with limits on CPU time,
/// memory, open files and file size, no network (a network namespace of its own, where the system
/// allows one) and only the few environment variables it needs. The child's exit status says
/// whether every checksum held; its output gives the result.
class Verifier {
public:
    Verifier(std::string game, std::string work_folder, ReplayLimits limits = {});

    /// Replays `recording`. Safe to call from several threads at once.
    Verification verify(const std::string& recording) const;

    /// Whether replays run without the network here (a network namespace could be made); when
    /// not, `why` says so, for one line at start-up.
    static bool canIsolateNetwork(std::string& why);

private:
    std::string m_game;
    std::string m_work_folder;
    ReplayLimits m_limits;
};

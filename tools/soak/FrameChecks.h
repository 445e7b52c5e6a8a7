#pragma once

#include <string>
#include <vector>

namespace df {
class Harness;
}

/// What the soak remembers of a frame's end for the checks of the next frame.
struct RunState {
    bool in_run = false;  // a player is registered
    int coins = 0;
    int time_survived = 0;
    int level = 0;

    /// The state of the game now.
    static RunState capture();
};

/// The checks the soak makes at the end of every frame:
///  - one player during a run, the registered one, and none between runs; the title screen
///    exactly between runs;
///  - the player's box inside an area of the level;
///  - exactly one exit, in the one exit room, during a run; none between runs; the exit drawn
///    exactly while the area its position lies in is discovered;
///  - each HUD counter: one of each during a run, registered, its value the game's own, and the
///    drawn frame showing that value; none between runs;
///  - no object left over: every area in the world is one of the level's and the reverse, the
///    items of a level only ever decrease, nothing else is in the world, the count stays under a
///    bound; between runs the title screen alone;
///  - standard output holds nothing but the end line of a run, exactly as the counters before the
///    death frame give it, and the log holds the same message.
class FrameChecks {
public:
    /// The most objects a level and its HUD can hold: far above any plan, far below a leak.
    static constexpr int kMaxObjects = 200;

    /// Checks the frame just run. `before` is the state at the end of the previous frame and
    /// `printed` what the game wrote to standard output during this one. Returns one line per
    /// fault found.
    std::vector<std::string> check(const RunState& before, const std::string& printed, const df::Harness& harness);

    /// The most objects seen in the world at the end of a frame.
    int getMaxObjects() const { return m_max_objects; }
    /// Levels whose exit the player could not reach from where it stood when the level began.
    int getUnreachableExits() const { return m_unreachable_exits; }
    /// Notes a level whose exit cannot be reached (the bot finds out when it maps the level).
    void noteUnreachableExit() { ++m_unreachable_exits; }

private:
    void checkRun(std::vector<std::string>& faults, const df::Harness& harness);
    void checkBetweenRuns(std::vector<std::string>& faults, const df::Harness& harness);
    void checkEndLine(std::vector<std::string>& faults, const RunState& before, const std::string& printed,
                      bool run_ended, const df::Harness& harness);

    int m_level_items = 0;     // the items of the current level at its last check
    size_t m_log_checked = 0;  // the log before this offset has been searched for end blocks
    int m_max_objects = 0;
    int m_unreachable_exits = 0;
};

#pragma once

#include <vector>

#include "df/Keyboard.h"
#include "df/Vector.h"

namespace df {
class Harness;
}

/// Plays the game by script, one key a frame: on the title screen it presses P; in a level it
/// walks the player along a shortest path to the exit. When no path is found it stands still, so
/// the clock runs out and the next run starts from the title screen.
class GameWalker {
public:
    explicit GameWalker(df::Harness& harness) : m_harness(harness) {}

    /// Queues the key for the next frame to run (nothing while standing still).
    void queueNextKey();

    /// Levels entered so far: each new level of a run, and level 1 of every new run.
    int getLevelsEntered() const { return m_levels_entered; }

private:
    void planPath();

    df::Harness& m_harness;
    // Moves still to make, the next one at the back.
    std::vector<df::Keyboard::Key> m_moves;
    df::Vector m_expected_position;
    int m_level_seen = 0;
    int m_levels_entered = 0;
};

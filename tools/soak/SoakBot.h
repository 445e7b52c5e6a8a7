#pragma once

#include <random>
#include <vector>

#include "df/Keyboard.h"
#include "df/Vector.h"

class ExitPaths;

/// One key event the bot wants in the next frame.
struct BotKey {
    df::Keyboard::Key key;
    bool pressed;  // false: released
};

/// The soak's player: random keys, biased toward moving and toward the exit. It draws from its
/// own generator, seeded with the run's seed, so the game's own draws are untouched and a seed
/// always plays the same game. It never presses Q, which would end the program.
class SoakBot {
public:
    explicit SoakBot(unsigned int seed);

    /// A new run begins: draws how strongly this run heads for the exits, from idling (a run
    /// that waits for the clock) to a straight walk.
    void startRun();

    /// The key events for the next frame. On the title screen P comes sooner or later among
    /// other keys; in a run most frames bring a movement key, along `paths` from the player's
    /// `cell` as often as the run's drive says, otherwise any key or none. Keys are tapped
    /// (pressed and released in one frame) or held for a few frames.
    std::vector<BotKey> chooseKeys(bool in_run, const ExitPaths& paths, df::Vector cell);

private:
    bool chance(double probability);
    df::Keyboard::Key anyKeyButQ();
    df::Keyboard::Key moveKey(int dx, int dy);
    void pressOrTap(df::Keyboard::Key key, std::vector<BotKey>& keys);

    std::mt19937 m_random;
    double m_drive = 0.5;
    std::vector<df::Keyboard::Key> m_held;
};

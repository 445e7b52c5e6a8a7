#pragma once

#include <string>

#include "df/Harness.h"

/// The game on a headless engine, set up as the program sets it up (title picture, musics and
/// sounds, the first title screen), with frame time 0 and the log in `log_file`. Runs from the
/// build directory, so "../assets/" is the repository's assets.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& log_file = "bench.log");
    /// Shuts the engine down and forgets the world's objects.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Whether the engine and the game started.
    bool isStarted() const { return m_started; }
    df::Harness& harness() { return m_harness; }

private:
    df::Harness m_harness;
    bool m_started = false;
};

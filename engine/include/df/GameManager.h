#pragma once

#include "df/Config.h"
#include "df/Manager.h"

namespace df {

/// Starts and stops the engine and runs the game loop. A frame does, in this order:
///  1. a "df-step" event carrying the frame count to every object registered for it;
///  2. the previous picture is shown and the window cleared;
///  3. input: each pending window event in arrival order (a key press or release becomes one
///     keyboard event; a close request ends the loop after this frame), then one KEY_DOWN event for
///     every supported key still held;
///  4. the world update, which destroys the objects marked for deletion;
///  5. drawing, altitudes 0 to 4;
///  6. a sleep until the next frame's deadline.
class GameManager : public Manager {
public:
    static GameManager& getInstance();

    /// Reads the configuration from the environment and starts the log, display, input, resource
    /// and world managers; sets the world boundary and the view to (0, 0) with the window's size in
    /// cells; seeds srand (from the clock, or the configured random_seed). Returns 0, or -1 when a
    /// manager fails (having logged why).
    int startUp() override;
    /// The same with a given configuration (the harness and tools use it).
    int startUp(const Config& config);
    /// Stops every manager and destroys every object still in the world. Safe after a failed start.
    void shutDown() override;

    /// Runs frames until the game-over flag is set, then returns after that frame.
    void run();
    /// Runs exactly one frame (steps 1-5), without the sleep.
    void runFrame();

    void setGameOver(bool game_over = true) { m_game_over = game_over; }
    bool getGameOver() const { return m_game_over; }

    /// The number of the frame being run (the step count of its step event); the frames run so
    /// far once a frame is over.
    int getStepCount() const { return m_step_count; }
    int getFrameTime() const { return m_config.frame_time; }
    const Config& getConfig() const { return m_config; }

private:
    GameManager();
    Config m_config;
    bool m_game_over = false;
    int m_step_count = 0;
};

} // namespace df

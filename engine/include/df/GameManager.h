#pragma once

#include <memory>

#include "df/Config.h"
#include "df/Manager.h"
#include "df/Recorder.h"
#include "df/Replayer.h"

namespace df {

/// Starts and stops the engine and runs the game loop. A frame does, in this order:
///  1. a "df-step" event carrying the frame count to every object registered for it;
///  2. the previous picture is shown and the window cleared;
///  3. input: each pending window event in arrival order (a key press or release becomes one
///     keyboard event; a close request ends the loop after this frame), then one KEY_DOWN event for
///     every supported key still held;
///  4. the world update, which destroys the objects marked for deletion;
///  5. drawing, altitudes 0 to 4;
///  6. when recording or replaying, the world's checksum is written or compared;
///  7. a sleep until the next frame's deadline.
/// With `record_file` set, the run is written to that file; with `replay_file`, input comes from
/// that recording instead of the keyboard (see Replayer). A replay whose world differs from the
/// recording logs one line naming the frame and both checksums (on standard error too), and the
/// game is over with run status 1; so does a game that ends before the recording does (unless the
/// window was closed or a stop signal came). At the end of the recording the game is over with
/// status 0; a recording cut short (no end line: the game was killed, the disk filled) plays to
/// its last whole frame, then says so in one line (log and standard error) and the game is over
/// with CUT_REPLAY_STATUS. The engine ends the process itself only as a stop signal asks (see
/// StopSignals) and when its display goes away (endAtOnce); else `run` returns the status and the
/// program passes it on.
class GameManager : public Manager {
public:
    /// The run status of a replay that played a recording cut short to its cut: not 0, so a
    /// script tells it from a whole one, and not 1, the status of a failure.
    static constexpr int CUT_REPLAY_STATUS = 3;

    static GameManager& getInstance();

    /// Reads the configuration from the environment and starts the log, display, input, resource
    /// and world managers; sets the world boundary and the view to (0, 0) with the window's size in
    /// cells; seeds srand (from the clock, or the configured random_seed, or a replay's recorded
    /// seed); opens the recording. Returns 0, or -1 when a manager fails or the replay cannot be
    /// read (having logged why). A record file that cannot be written is logged and the run goes on.
    int startUp() override;
    /// The same with a given configuration (the harness and tools use it).
    int startUp(const Config& config);
    /// Stops every manager and destroys every object still in the world. Safe after a failed start.
    /// When a stop signal (see StopSignals) ended the run, the process then ends by that signal:
    /// shutDown does not return.
    void shutDown() override;

    /// Runs frames until the game-over flag is set, then returns after that frame with the run's
    /// status: 0, 1 when a replay failed, or CUT_REPLAY_STATUS when it played a cut recording.
    /// A stop signal (SIGINT, SIGTERM, SIGQUIT, SIGHUP) sets the flag at the end of the frame it
    /// came in, or ends the loop at once when it came between frames. Returns 0 at once when the
    /// engine is not started.
    int run();
    /// Runs exactly one frame (steps 1-6), without the sleep.
    void runFrame();

    void setGameOver(bool game_over = true) { m_game_over = game_over; }
    bool getGameOver() const { return m_game_over; }
    /// The status `run` returns: 0 unless the replay has failed (1) or reached the cut of its
    /// recording (CUT_REPLAY_STATUS). Reset by startUp.
    int getRunStatus() const { return m_run_status; }

    /// The number of the frame being run (the step count of its step event); the frames run so
    /// far once a frame is over.
    int getStepCount() const { return m_step_count; }
    int getFrameTime() const { return m_config.frame_time; }
    const Config& getConfig() const { return m_config; }

    /// Ends the process at once with status 1, for a fault the engine cannot go on from (the X
    /// display went away): writes "<component>: <message>" to the log and to standard error,
    /// closes the recording with its end line, flushes the output and exits without shutting down.
    [[noreturn]] void endAtOnce(const char* component, const std::string& message);

    /// The recording being written and the one being played, or nullptr (the input phase uses them).
    Recorder* getRecorder() const { return m_recorder.get(); }
    Replayer* getReplayer() const { return m_replayer.get(); }

private:
    GameManager();
    /// Loads the configured replay; false having logged why.
    bool loadReplay();
    /// Sets the game-over flag, once, when a stop signal has come; logs which, and that
    /// `last_frame` is the last frame run.
    void noticeStopSignal(int last_frame);
    /// Step 6 of a frame.
    void checkWorld();
    /// Ends a replay that no longer matches: one line, the game over, run status 1.
    void failReplay(const std::string& difference);
    /// Ends a replay whose recording was cut short after `last_frame` (-1: before its first):
    /// one line, the game over, CUT_REPLAY_STATUS.
    void endCutReplay(int last_frame);

    Config m_config;
    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<Replayer> m_replayer;
    bool m_game_over = false;
    int m_stop_signal = 0;  // the stop signal that ended the run, once noticed
    int m_run_status = 0;
    int m_step_count = 0;
};

}  // namespace df

#pragma once

#include <string>

#include <sys/types.h>

#include "support/GameRun.h"

/// The real game program run in a window for a benchmark (DISPLAY must name a running X server):
/// a GameRun (its configuration, log and output in a folder of its own, removed afterwards), audio
/// on OpenAL's null device, timed from its start. The child runs in this process's working
/// directory, where the game's build puts the program, its font and "../assets/".
class GameProcess {
public:
    /// `program` is the path of the game; `config_text` its configuration file. The window is
    /// titled `title` (xdotool finds it by that name).
    GameProcess(const std::string& program, const std::string& config_text, const std::string& title);

    /// Starts the program; false when it cannot be started.
    bool start();
    /// Waits until the log says the first frame is on screen; returns the milliseconds since
    /// start(), or -1 when the child ended or `timeout_ms` passed first.
    double waitForFirstFrame(int timeout_ms);
    /// Gives the window the keyboard focus; false when it never appeared.
    bool focus();
    /// Presses and releases a key in the focused window ("p", "q").
    bool tapKey(const std::string& key);
    /// Waits for the child to end by itself; returns the milliseconds waited, or -1 after
    /// `timeout_ms`.
    double waitForExit(int timeout_ms);
    /// Whether the log has a line containing `text`.
    bool logHas(const std::string& text) const;
    /// Presses F12 and returns the text dump of the screen the window saves beside the log
    /// (empty when none appears within `timeout_ms`). Meant for one screenshot per process.
    std::string screenText(int timeout_ms);

    pid_t getPid() const { return m_run.process().pid(); }

private:
    std::string m_title;
    GameRun m_run;
    double m_started_at_ms = 0;
};

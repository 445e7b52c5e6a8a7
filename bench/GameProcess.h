#pragma once

#include <string>

#include <sys/types.h>

#include "support/ChildProcess.h"

/// The real game program run as a child process in a window (DISPLAY must name a running X
/// server), with a configuration and a log of its own in a fresh temporary directory, audio on
/// OpenAL's null device. The child runs in this process's working directory, where the game's
/// build puts the program, its font and "../assets/".
class GameProcess {
public:
    /// `program` is the path of the game; `config_text` its configuration file. The window is
    /// titled `title` (xdotool finds it by that name).
    GameProcess(const std::string& program, const std::string& config_text, const std::string& title);
    /// Ends the child if it still runs and removes the temporary directory.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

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

    pid_t getPid() const { return m_game.pid(); }

private:
    std::string m_program;
    std::string m_title;
    std::string m_dir;
    std::string m_log_path;
    std::string m_config_path;
    ChildProcess m_game;
    double m_started_at_ms = 0;
};

#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

/// A real terminal for a test or a benchmark: a tmux server of the test's own (its files in `directory`), with
/// one window of a given size and no status line, running one shell command. The test types into
/// it with send-keys and reads it with capture-pane, as a player's eyes would. The server is
/// ended when this object goes.
class TmuxTerminal {
public:
    explicit TmuxTerminal(const std::string& directory);
    ~TmuxTerminal();
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    /// Opens the window at `columns` x `rows` running `command` with /bin/sh. Returns false, with
    /// the reason in `why`, when tmux cannot.
    bool start(int columns, int rows, const std::string& command, std::string& why);

    /// Types keys as tmux names them ("p", "Left", "C-z", "F12"), one after another.
    bool sendKeys(const std::vector<std::string>& keys);
    /// Makes the window this size, as a player dragging its corner would.
    bool resize(int columns, int rows);

    /// The screen as text, one line per row (trailing blanks dropped).
    std::string screen();
    /// The same with the colours and attributes as the terminal's escape sequences.
    std::string screenWithColours();
    /// Waits up to `limit` for the screen to satisfy `condition`. Returns whether it did.
    bool waitForScreen(const std::function<bool(const std::string&)>& condition, std::chrono::seconds limit);

    /// The process of the pane's command (the shell), or -1.
    pid_t panePid();
    /// Ends the server and everything in it, as a network that drops an SSH session would.
    void kill();
    /// Closes the window as a player closes a terminal: its shell and the programs it runs are
    /// hung up. Returns whether tmux did.
    bool killPane();

private:
    /// Runs tmux with these arguments on this server; its standard output goes to `output`.
    bool tmux(const std::vector<std::string>& arguments, std::string* output = nullptr);

    std::string m_directory;
    std::string m_server;
    bool m_running = false;
};

/// The processes whose parent is `pid`, from /proc.
std::vector<pid_t> childrenOf(pid_t pid);

#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/TextFile.h"

/// The real `delvix` program, started by a test from the game's run directory as a player starts
/// it, with a configuration of the test's. Its log, screenshots and standard output and error go
/// to a directory of the test's own, removed afterwards unless the test failed.
class GameRun {
public:
    /// `name` names the directory; `config` is the text of its df-config.txt, to which the log's
    /// place is added.
    GameRun(const std::string& name, const std::string& config);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Starts the game with these changes to the test's environment (a name without value is
    /// removed). Returns false, with the reason in `why`, when it cannot be run.
    bool start(const std::map<std::string, std::optional<std::string>>& environment, std::string& why);

    /// Adds `line` to its df-config.txt, before the game starts: for a setting that names a file
    /// in the test's directory.
    void addSetting(const std::string& line);

    /// Starts the game in a window on `display`, silent, without the leak checker of a sanitizer
    /// build (the GL driver's own allocations are nobody's to free at exit).
    bool startInWindow(const std::string& display, std::string& why);

    /// Waits up to `limit` for `condition`, asking again every few milliseconds. Returns whether
    /// it came true; gives up at once when the game has ended and the condition is still false.
    bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit);
    /// Waits up to `limit` for the game to end. Returns whether it did.
    bool waitForExit(std::chrono::seconds limit) { return m_game.waitForExit(limit); }

    ChildProcess& process() { return m_game; }
    /// A file in the test's directory.
    std::string path(const std::string& name) const;
    std::string logText() const;
    std::string outputText() const;
    std::string errorText() const;

private:
    std::string m_directory;
    ChildProcess m_game;
};

/// Whether the recording at `path` holds the checksum of frame `frame` yet.
bool recordsFrame(const std::string& path, int frame);

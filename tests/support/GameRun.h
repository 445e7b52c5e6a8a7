#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "support/ChildProcess.h"
#include "support/TextFile.h"

/// Where the real game is started from, for every GameRun of a program (a test program or a
/// benchmark sets it once; see GameRun::setPlace).
struct GamePlace {
    /// The program, as ChildLaunch names it, and the folder it runs in ("": the starter's own),
    /// where "../assets/" and its font are.
    std::string program = "./delvix";
    std::string directory;
    /// Asked when a run ends: whether to keep its folder for a look afterwards (a failed test).
    bool (*keep_files)() = nullptr;
};

/// The real `delvix` program, started as a player starts it, with a configuration of its own. Its
/// log, screenshots and standard output and error go to a folder of its own in the system's
/// temporary folder, removed when it ends (unless the place says to keep it).
class GameRun {
public:
    /// `name` names the folder; `config` is the text of its df-config.txt, to which the log's
    /// place is added.
    GameRun(const std::string& name, const std::string& config);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Sets where every later run is started from.
    static void setPlace(const GamePlace& place);
    static const GamePlace& getPlace();

    /// Starts the game with these changes to the starter's environment (a name without value is
    /// removed). Returns false, with the reason in `why`, when it cannot be run.
    bool start(const std::map<std::string, std::optional<std::string>>& environment, std::string& why);

    /// Adds `line` to its df-config.txt, before the game starts: for a setting that names a file
    /// in the run's folder.
    void addSetting(const std::string& line);

    /// Starts the game in a window on `display`, silent, without the leak checker of a sanitizer
    /// build (the GL driver's own allocations are nobody's to free at exit).
    bool startInWindow(const std::string& display, std::string& why);

    /// Waits up to `limit` for `condition`, asking again every few milliseconds. Returns whether
    /// it came true; gives up at once when the game has ended and the condition is still false.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit);
    /// Waits up to `limit` for the game to end. Returns whether it did.
    bool waitForExit(std::chrono::milliseconds limit) { return m_game.waitForExit(limit); }

    ChildProcess& process() { return m_game; }
    const ChildProcess& process() const { return m_game; }
    /// A file in the run's folder, and the folder itself.
    std::string path(const std::string& name) const;
    const std::string& folder() const { return m_directory; }
    std::string logText() const;
    std::string outputText() const;
    std::string errorText() const;

private:
    std::string m_directory;
    ChildProcess m_game;
};

/// Whether the recording at `path` holds the checksum of frame `frame` yet.
bool recordsFrame(const std::string& path, int frame);

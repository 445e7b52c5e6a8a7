/*
 * Runs the game as a child process around a temporary folder that holds its configuration, log and
 * captured output. The constructor makes the folder and writes df-config.txt, addSetting appends
 * to it, and start points the child at it through the environment. The program and its working
 * directory come from one GamePlace shared by all runs and read at each start, so it must be set
 * before then.
 */
#include "support/GameRun.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace fs = std::filesystem;

namespace {

GamePlace& place() {
    static GamePlace where;
    return where;
}

}  // namespace

void GameRun::setPlace(const GamePlace& where) { place() = where; }

const GamePlace& GameRun::getPlace() { return place(); }

GameRun::GameRun(const std::string& name, const std::string& config) {
    // A folder of its own, so that other builds running the same test at the same time on this
    // machine never share it.
    std::string pattern = (fs::temp_directory_path() / ("delvix-" + name + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in the buffer it is given, hence the writable
    // data().
    const char* made = mkdtemp(pattern.data());
    m_directory = made ? made : pattern;
    fs::create_directories(m_directory);
    // The text of `config` goes in unchanged, so unless it is empty it must end with a newline, or
    // log_file would run on into its last line.
    std::ofstream(path("df-config.txt")) << config << "log_file = " << path("game.log") << "\n";
}

GameRun::~GameRun() {
    // The game has to end before its folder is removed, since it may still be writing there, and
    // the member's own destructor runs only after this body.
    m_game.stop();
    if (place().keep_files && place().keep_files()) {
        std::cout << "The game's files are kept in " << m_directory << "\n";
        return;
    }
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(m_directory, ignored);
}

bool GameRun::start(const std::map<std::string, std::optional<std::string>>& environment, std::string& why) {
    ChildLaunch launch;
    launch.arguments = {place().program};
    launch.directory = place().directory;
    launch.environment = environment;
    // Set after the caller's map is copied, so these two entries win over the same names in it.
    launch.environment["DRAGONFLY_CONFIG"] = path("df-config.txt");
    launch.environment["DRAGONFLY_LOG"] = std::nullopt;  // the configuration places the log
    launch.output_file = path("stdout.txt");
    launch.error_file = path("stderr.txt");
    return m_game.start(launch, why);
}

void GameRun::addSetting(const std::string& line) {
    std::ofstream(path("df-config.txt"), std::ios::app) << line << "\n";
}

bool GameRun::startInWindow(const std::string& display, std::string& why) {
    // The starter's options are kept and the new one is put last, where it overrides an earlier
    // value: "halt_on_error=0" becomes "halt_on_error=0:detect_leaks=0".
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return start({{"DISPLAY", display},
                  {"ALSOFT_DRIVERS", "null"},
                  {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}},
                 why);
}

bool GameRun::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        // Asked once more because the game may have fulfilled the condition, say with a last log
        // line, between the check above and its end.
        if (!m_game.running()) return condition();
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string GameRun::path(const std::string& name) const { return (fs::path(m_directory) / name).string(); }
std::string GameRun::logText() const { return readFileText(path("game.log")); }
std::string GameRun::outputText() const { return readFileText(path("stdout.txt")); }
std::string GameRun::errorText() const { return readFileText(path("stderr.txt")); }

// The newline in front ties the number to the start of a line: frame 5 looks for "\n5 sum " and so
// does not match "15 sum ". The line therefore needs another one before it.
bool recordsFrame(const std::string& path, int frame) {
    return readFileText(path).find("\n" + std::to_string(frame) + " sum ") != std::string::npos;
}

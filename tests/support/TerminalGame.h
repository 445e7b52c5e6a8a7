#pragma once

// The whole game in a real terminal, as a player meets it (the end-to-end tests' fixture): tmux
// runs a shell that starts the game with `display = terminal` from where GameRun starts it; keys
// are typed with send-keys and the screen is read with capture-pane.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "df/RecordingFile.h"
#include "support/GameRun.h"
#include "support/TextFile.h"
#include "support/TmuxTerminal.h"

inline constexpr const char* TITLE_TEXT = "P - play";
inline constexpr const char* SHELL_BEFORE = "The shell before the game.";
inline constexpr const char* SHUT_DOWN_LINE = "GameManager::shutDown(): Stopped after ";
inline constexpr const char* DUMP_LINE = "DisplayManager: text dump saved as '";

struct Cell {
    int column = -1;
    int row = -1;
    bool operator==(const Cell& other) const { return column == other.column && row == other.row; }
};

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Where the one player 'p' of a run's screen is.
inline std::optional<Cell> playerOn(const std::string& screen) {
    std::optional<Cell> player;
    const std::vector<std::string> lines = linesOf(screen);
    for (size_t row = 0; row < lines.size(); ++row) {
        for (size_t column = lines[row].find('p'); column != std::string::npos;
             column = lines[row].find('p', column + 1)) {
            if (player) return std::nullopt;  // not one player
            player = Cell{static_cast<int>(column), static_cast<int>(row)};
        }
    }
    return player;
}

// A line the terminal wrapped, read back whole: blanks are dropped, wherever they were.
inline std::string withoutBlanks(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

/// The game started from a shell in a terminal of its own. The shell writes a line before the
/// game, the game's exit status and the terminal's mode afterwards (`stty -a`) to files, and
/// then waits, so the screen it leaves can be read.
class GameInATerminal : public ::testing::Test {
protected:
    using seconds = std::chrono::seconds;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process number keeps apart two test runs on one machine.
        directory =
            (std::filesystem::temp_directory_path() / ("delvix-terminal-" + name + "-" + std::to_string(getpid())))
                .string();
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        terminal = std::make_unique<TmuxTerminal>(directory);
    }

    void TearDown() override {
        terminal.reset();
        if (HasFailure()) {
            std::cout << "The game's files are kept in " << directory << "\n";
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    struct Launch {
        int columns = 80;
        int rows = 24;
        std::string config;
        std::string before_game;         // put before ./delvix: environment changes, a wrapper
        std::string shell_setup;         // a line the shell runs before the game
        std::string after_game;          // put after it: a redirection
        bool job_control = false;        // the shell stops and resumes the game as an interactive one does
        bool interactive_shell = false;  // the script is typed into an interactive bash, as a player does
        std::string runner;              // a command that runs the script's shell (ssh to this machine)
    };

    static Launch withConfig(const std::string& config) {
        Launch launch;
        launch.config = config;
        return launch;
    }

    void startGame(const Launch& launch) {
        std::ofstream(path("df-config.txt")) << "display = terminal\n"
                                             << launch.config << "log_file = " << path("game.log") << "\n";
        std::ofstream script(path("play.sh"));
        if (launch.job_control) script << "set -m\n";
        script << "cd '" << GameRun::getPlace().directory << "' || exit 1\n"
               << "echo '" << SHELL_BEFORE << "'\n"
               << launch.shell_setup << "\n"
               << "DRAGONFLY_CONFIG='" << path("df-config.txt") << "' ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 "
               << launch.before_game << " ./delvix " << launch.after_game << "\n"
               << "status=$?\n";
        if (launch.job_control) script << "echo 'The game is stopped.'\nread answer\nfg\nstatus=$?\n";
        script << "stty -a > '" << path("stty.txt") << "' 2>&1\n"
               << "echo \"The game ended with status $status.\"\n"
               << "echo $status > '" << path("status.txt") << "'\n"
               << "exec sleep 600\n";
        script.close();
        // The pane's own shell gives way to the script's (or to an interactive one the script is
        // typed into), so only that shell meets the signals the terminal sends.
        const std::string runner = launch.runner.empty() ? "" : launch.runner + " ";
        const std::string play = "sh '" + path("play.sh") + "'";
        const std::string shell = launch.interactive_shell ? "bash --norc --noprofile -i" : play;
        std::string why;
        ASSERT_TRUE(terminal->start(launch.columns, launch.rows, "exec " + runner + shell, why)) << why;
        if (launch.interactive_shell) {
            ASSERT_TRUE(terminal->sendKeys({play, "Enter"}));
        }
    }

    std::string path(const std::string& name) const { return (std::filesystem::path(directory) / name).string(); }
    std::string logText() const { return readFileText(path("game.log")); }

    void waitForScreen(const std::string& part, const char* what) {
        ASSERT_TRUE(terminal->waitForScreen([&](const std::string& screen) { return has(screen, part); }, seconds(60)))
            << what << "; the screen:\n"
            << terminal->screen() << "\nthe log:\n"
            << logText();
    }

    void waitForRun() {
        waitForScreen(TITLE_TEXT, "no title screen");
        ASSERT_TRUE(terminal->sendKeys({"p"}));
        waitForScreen("Lives", "P started no run");
    }

    /// Starts the game, then a run with P; returns the game's process (-1 when there is none).
    pid_t startARun(const Launch& launch) {
        startGame(launch);
        waitForRun();
        return gamePid();
    }

    /// The game's exit status, once the shell has written it.
    int waitForStatus() {
        const auto give_up = std::chrono::steady_clock::now() + seconds(60);
        while (!std::filesystem::exists(path("status.txt")) && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::string text = readFileText(path("status.txt"));
        EXPECT_FALSE(text.empty()) << "the game did not end; the screen:\n" << terminal->screen() << logText();
        return text.empty() ? -1 : std::stoi(text);
    }

    /// The game's own process, started by the pane's shell.
    pid_t gamePid() {
        std::vector<pid_t> processes = {terminal->panePid()};
        while (!processes.empty()) {
            const pid_t process = processes.back();
            processes.pop_back();
            if (readFileText("/proc/" + std::to_string(process) + "/comm") == "delvix\n") return process;
            for (pid_t child : childrenOf(process)) processes.push_back(child);
        }
        return -1;
    }

    /// After the game: the shell's screen is back, the game's picture gone, and the terminal in
    /// the cooked mode it was in before.
    void expectTerminalGivenBack(int status) {
        const std::string screen = terminal->screen();
        EXPECT_TRUE(has(screen, SHELL_BEFORE)) << screen;
        EXPECT_TRUE(has(screen, "The game ended with status " + std::to_string(status) + ".")) << screen;
        EXPECT_FALSE(has(screen, "Lives") || has(screen, TITLE_TEXT)) << "the game's picture stayed:\n" << screen;
        std::istringstream modes(readFileText(path("stty.txt")));
        std::vector<std::string> words;
        for (std::string word; modes >> word;) words.push_back(word);
        for (const char* mode : {"icanon", "echo", "isig", "icrnl", "onlcr"})
            EXPECT_NE(std::find(words.begin(), words.end(), mode), words.end())
                << "'" << mode << "' is off after the game:\n"
                << readFileText(path("stty.txt"));
    }

    /// Presses F12 and returns the text dump the game writes beside its log.
    std::vector<std::string> textDump() {
        const int before = countOf(logText(), DUMP_LINE);
        EXPECT_TRUE(terminal->sendKeys({"F12"}));
        const auto give_up = std::chrono::steady_clock::now() + seconds(30);
        while (countOf(logText(), DUMP_LINE) == before && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string log = logText();
        const size_t from = log.rfind(DUMP_LINE);
        if (from == std::string::npos) {
            ADD_FAILURE() << "F12 wrote no text dump:\n" << log;
            return {};
        }
        const size_t start = from + std::string(DUMP_LINE).size();
        return linesOf(readFileText(log.substr(start, log.find("'", start) - start)));
    }

    /// The screen shows the 80 x 24 grid of the text dump with its corner at (left, top). The
    /// clock may tick between the dump and the reading of the screen, so a difference is looked
    /// at again, with a new dump, a few times before it counts.
    void expectGridAt(int left, int top) {
        std::vector<std::string> expected;
        std::vector<std::string> screen;
        for (int attempt = 0; attempt < 3 && (expected.empty() || screen != expected); ++attempt) {
            const std::vector<std::string> dump = textDump();
            ASSERT_EQ(dump.size(), 24u);
            const std::vector<std::string> lines = linesOf(terminal->screen());
            expected.clear();
            screen.clear();
            for (size_t row = 0; row < dump.size(); ++row) {
                std::string line = std::string(static_cast<size_t>(left), ' ') + dump[row];
                line.erase(line.find_last_not_of(' ') + 1);
                expected.push_back(line);
                const size_t at = static_cast<size_t>(top) + row;
                screen.push_back(at < lines.size() ? lines[at] : "");
            }
        }
        for (size_t row = 0; row < expected.size(); ++row) EXPECT_EQ(screen[row], expected[row]) << "row " << row;
    }

    /// Plays until the clock's quick death brings the title back, with no end line drawn over the
    /// picture, then quits with Q: status 0 and the terminal given back.
    void dieThenQuit(const Launch& launch) {
        startGame(launch);
        waitForRun();
        waitForScreen(TITLE_TEXT, "the run never ended");
        EXPECT_FALSE(has(terminal->screen(), "You died")) << "the end line was written over the picture";
        ASSERT_TRUE(terminal->sendKeys({"q"}));
        EXPECT_EQ(waitForStatus(), 0);
        expectTerminalGivenBack(0);
    }

    /// The end line shows once in the shell, in order: the shell's line, the game's end line, the
    /// shell's line after the game.
    void expectTheEndLineInTheShell() {
        const std::string screen = terminal->screen();
        const size_t died = screen.find("You died \xE2\x80\x94 ");
        EXPECT_NE(died, std::string::npos) << screen;
        EXPECT_LT(screen.find(SHELL_BEFORE), died) << screen;
        EXPECT_LT(died, screen.find("The game ended with status")) << screen;
        EXPECT_EQ(countOf(screen, "You died"), 1) << screen;
    }

    /// The run's recording is whole, and the real game plays it back to its end.
    void expectAWholeRecording() {
        df::RecordingFile recorded;
        const df::Result loaded = df::RecordingFile::load(path("run.rec"), recorded);
        ASSERT_TRUE(loaded) << loaded.reason();
        EXPECT_FALSE(recorded.cut_short) << "the recording has no end line";
        GameRun replay("terminal-run-replayed",
                       "display = headless\nframe_time = 0\nreplay_file = " + path("run.rec") + "\n");
        std::string why;
        ASSERT_TRUE(replay.start({{"ALSOFT_DRIVERS", "null"}}, why)) << why;
        ASSERT_TRUE(replay.waitForExit(seconds(120))) << replay.logText();
        EXPECT_EQ(replay.process().exitStatus(), 0) << replay.process().describeEnd() << replay.logText();
    }

    /// The log ends with the shut-down's line.
    void expectShutDownLast() {
        const std::string log = logText();
        EXPECT_TRUE(has(log.substr(log.rfind('\n', log.size() - 2) + 1), SHUT_DOWN_LINE)) << log;
    }

    /// Waits for the game's own process to end (gone, or a zombie waiting for its parent).
    void waitForTheGameToEnd(pid_t game) {
        const auto give_up = std::chrono::steady_clock::now() + seconds(30);
        const auto stat = [game] { return readFileText("/proc/" + std::to_string(game) + "/stat"); };
        const auto ended = [&] {
            const std::string text = stat();
            return text.empty() || text.find(") Z ") != std::string::npos;
        };
        while (!ended() && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(ended()) << "the game still runs without its terminal:\n" << stat() << logText();
    }

    std::string directory;
    std::unique_ptr<TmuxTerminal> terminal;
};

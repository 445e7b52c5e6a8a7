// The whole game in a real terminal, as a player meets it: tmux runs a shell that starts the game
// with `display = terminal`; keys are typed with send-keys and the screen is read with
// capture-pane, colours included.
#include <signal.h>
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

#include "SshServer.h"
#include "df/RecordingFile.h"
#include "support/Desktop.h"
#include "support/GameRun.h"
#include "support/NamedCases.h"
#include "support/TerminalGame.h"
#include "support/TextFile.h"
#include "support/TmuxTerminal.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A seed whose first level puts the player in the middle row of a wide room.
const char* const WALKING_SEED = "random_seed = 5\n";
// Short frames make the clock run out in a few seconds.
const char* const QUICK_DEATH = "frame_time = 5\n";

TEST_F(GameInATerminal, QOnTheTitleEndsWithStatusZeroAndGivesTheShellItsScreenBack) {
    startGame({});
    waitForScreen(TITLE_TEXT, "no title screen");
    expectGridAt(0, 0);
    ASSERT_TRUE(terminal->sendKeys({"q"}));
    EXPECT_EQ(waitForStatus(), 0);
    expectTerminalGivenBack(0);
    const std::string log = logText();
    EXPECT_TRUE(has(log.substr(log.rfind('\n', log.size() - 2) + 1), SHUT_DOWN_LINE)) << log;
}

TEST_F(GameInATerminal, PStartsARunInColourAndEveryMoveKeyWalks) {
    startGame(withConfig(WALKING_SEED));
    waitForRun();
    for (const char* counter : {"Time 15", "Lives 3", "Coins 0"})
        EXPECT_TRUE(has(terminal->screen(), counter)) << counter << " missing:\n" << terminal->screen();
    // The player is a magenta 'p' in the room it spawned in, drawn in white walls.
    EXPECT_TRUE(has(terminal->screenWithColours(), "\x1b[35mp")) << terminal->screenWithColours();
    expectGridAt(0, 0);

    struct Move {
        const char* key;
        int dx;
        int dy;
    };
    // Arrows and W A S D in either case, each there and back inside the spawn room.
    const Move moves[] = {{"Left", -1, 0}, {"Right", 1, 0}, {"a", -1, 0},  {"D", 1, 0},    {"w", 0, -1}, {"S", 0, 1},
                          {"A", -1, 0},    {"d", 1, 0},     {"Up", 0, -1}, {"Down", 0, 1}, {"W", 0, -1}, {"s", 0, 1}};
    for (const Move& move : moves) {
        const std::optional<Cell> before = playerOn(terminal->screen());
        ASSERT_TRUE(before) << terminal->screen();
        const Cell expected{before->column + move.dx, before->row + move.dy};
        ASSERT_TRUE(terminal->sendKeys({move.key}));
        EXPECT_TRUE(terminal->waitForScreen([&](const std::string& screen) { return playerOn(screen) == expected; },
                                            seconds(30)))
            << move.key << " did not walk:\n"
            << terminal->screen();
    }
    // Each move and tick of the clock was drawn as the cells it changed: the picture is the frame.
    expectGridAt(0, 0);
    EXPECT_TRUE(has(terminal->screenWithColours(), "\x1b[35mp")) << terminal->screenWithColours();
}

TEST_F(GameInATerminal, ADeathShowsItsEndLineOnceTheTerminalIsGivenBack) {
    dieThenQuit(withConfig(QUICK_DEATH));
    expectTheEndLineInTheShell();
}

// A recording that cannot be written is said on standard error, which is the terminal the game
// draws on: the line waits, and comes out once the shell has its screen back.
TEST_F(GameInATerminal, ARecordingThatCannotBeWrittenIsSaidOnceTheTerminalIsGivenBack) {
    startGame(withConfig("record_file = /nonexistent/folder/run.rec\n"));
    waitForScreen(TITLE_TEXT, "no title screen");
    const std::string line =
        "Recorder: cannot write /nonexistent/folder/run.rec: No such file or directory; this run is not recorded";
    EXPECT_FALSE(has(terminal->screen(), "Recorder:")) << "the line was written over the picture";
    ASSERT_TRUE(terminal->sendKeys({"q"}));
    EXPECT_EQ(waitForStatus(), 0);
    expectTerminalGivenBack(0);
    // The line is longer than the terminal is wide: it shows wrapped.
    std::string screen = terminal->screen();
    screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
    EXPECT_EQ(countOf(screen, line), 1) << terminal->screen();
    EXPECT_LT(screen.find(SHELL_BEFORE), screen.find(line)) << terminal->screen();
    EXPECT_LT(screen.find(line), screen.find("The game ended with status")) << terminal->screen();
    EXPECT_EQ(countOf(logText(), line + "\n"), 1) << logText();
}

TEST_F(GameInATerminal, ADeathsEndLineGoesOutAtOnceWhenStandardOutputIsAFile) {
    Launch launch = withConfig(QUICK_DEATH);
    launch.after_game = "> '" + path("runs.txt") + "'";
    startGame(launch);
    waitForRun();
    waitForScreen(TITLE_TEXT, "the run never ended");
    // The game still runs, on its title screen, and the line is already in the file.
    EXPECT_FALSE(fs::exists(path("status.txt")));
    const std::string runs = readFileText(path("runs.txt"));
    EXPECT_EQ(runs.rfind("You died \xE2\x80\x94 ", 0), 0u) << runs;
    EXPECT_EQ(countOf(runs, "\n"), 1) << runs;
    ASSERT_TRUE(terminal->sendKeys({"q"}));
    EXPECT_EQ(waitForStatus(), 0);
    expectTerminalGivenBack(0);
}

TEST_F(GameInATerminal, ALargerTerminalCentresTheGridAndAShrunkOneAsksForRoom) {
    Launch launch = withConfig(WALKING_SEED);
    launch.columns = 100;
    launch.rows = 30;
    startGame(launch);
    waitForRun();
    expectGridAt(10, 3);
    // A move is drawn where the grid sits, not at the terminal's corner.
    const std::optional<Cell> centred = playerOn(terminal->screen());
    ASSERT_TRUE(centred);
    ASSERT_TRUE(terminal->sendKeys({"Right"}));
    EXPECT_TRUE(terminal->waitForScreen(
        [&](const std::string& screen) {
            return playerOn(screen) == Cell{centred->column + 1, centred->row};
        },
        seconds(30)))
        << terminal->screen();
    expectGridAt(10, 3);
    ASSERT_TRUE(terminal->resize(70, 20));
    waitForScreen("Please make the terminal at least 80 x 24 (it is 70 x 20)", "no request for room");
    EXPECT_FALSE(has(terminal->screen(), "Lives")) << terminal->screen();
    ASSERT_TRUE(terminal->resize(80, 24));
    waitForScreen("Lives", "the game did not come back");
    expectGridAt(0, 0);
    // It still plays.
    const std::optional<Cell> before = playerOn(terminal->screen());
    ASSERT_TRUE(before);
    ASSERT_TRUE(terminal->sendKeys({"Left"}));
    EXPECT_TRUE(terminal->waitForScreen(
        [&](const std::string& screen) {
            return playerOn(screen) == Cell{before->column - 1, before->row};
        },
        seconds(30)))
        << terminal->screen();
}

// Shrunk below the grid, the game waits as a stopped one does: no frame passes (none is recorded),
// keys typed blind act on nothing, and the request for room fits the width, wrapped.
TEST_F(GameInATerminal, ATerminalTooSmallHoldsTheGameStillUntilItHasRoomAgain) {
    startGame(withConfig(std::string(WALKING_SEED) + "record_file = " + path("run.rec") + "\n"));
    waitForRun();
    const std::optional<Cell> before = playerOn(terminal->screen());
    ASSERT_TRUE(before) << terminal->screen();
    ASSERT_TRUE(terminal->resize(40, 10));
    const std::string request = withoutBlanks("Please make the terminal at least 80 x 24 (it is 40 x 10)");
    ASSERT_TRUE(terminal->waitForScreen([&](const std::string& screen) { return has(withoutBlanks(screen), request); },
                                        seconds(60)))
        << terminal->screen();
    for (const std::string& line : linesOf(terminal->screen())) EXPECT_LE(line.size(), 40u) << line;
    const std::string recorded = readFileText(path("run.rec"));
    for (const char* key : {"Left", "a", "Right", "d", "Up", "w"}) ASSERT_TRUE(terminal->sendKeys({key}));
    // Time enough for the keys to act and the clock to tick, were the game not waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(readFileText(path("run.rec")), recorded) << "frames passed while the terminal was too small";

    ASSERT_TRUE(terminal->resize(80, 24));
    waitForScreen("Lives", "the game did not come back");
    EXPECT_EQ(playerOn(terminal->screen()), before) << "keys typed blind moved the player:\n" << terminal->screen();
    EXPECT_EQ(countOf(logText(), "the game waits until it is 80 x 24"), 1) << logText();
    EXPECT_EQ(countOf(logText(), "The terminal is large enough again; the game goes on."), 1) << logText();
    EXPECT_EQ(countOf(readFileText(path("run.rec")), " press "), countOf(recorded, " press "));
}

// The wait for room is no trap: a stop signal during it ends the game as ever.
TEST_F(GameInATerminal, ASigtermWhileTheTerminalIsTooSmallStillEndsTheGame) {
    const pid_t game = startARun({});
    ASSERT_GT(game, 0);
    ASSERT_TRUE(terminal->resize(50, 12));
    ASSERT_TRUE(terminal->waitForScreen(
        [](const std::string& screen) { return has(withoutBlanks(screen), "(itis50x12)"); }, seconds(60)))
        << terminal->screen();
    ASSERT_EQ(kill(game, SIGTERM), 0);
    EXPECT_EQ(waitForStatus(), 128 + SIGTERM);
    expectShutDownLast();
}

struct PipeCase {
    const char* name;
    const char* after_game;  // the pipe the game's standard output goes into
    bool into_file;          // the line goes to runs.txt as well
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(PipeCase)

class EndLineThroughAPipe : public GameInATerminal, public ::testing::WithParamInterface<PipeCase> {};

// A pipe may lead back to the terminal the game draws on: its end lines wait until the terminal is
// given back, then show in the shell (and, through tee, in the file too).
TEST_P(EndLineThroughAPipe, ShowsInTheShellAfterTheGame) {
    Launch launch = withConfig(QUICK_DEATH);
    launch.after_game =
        std::string(GetParam().after_game) + (GetParam().into_file ? " '" + path("runs.txt") + "'" : "");
    dieThenQuit(launch);
    expectTheEndLineInTheShell();
    if (GetParam().into_file) {
        const std::string runs = readFileText(path("runs.txt"));
        EXPECT_EQ(runs.rfind("You died \xE2\x80\x94 ", 0), 0u) << runs;
        EXPECT_EQ(countOf(runs, "\n"), 1) << runs;
    }
}

INSTANTIATE_TEST_SUITE_P(Pipes, EndLineThroughAPipe,
                         ::testing::Values(PipeCase{"Cat", "| cat", false}, PipeCase{"Tee", "| tee", true}),
                         caseName<PipeCase>);

// The pipe's reader is gone before the game gives the terminal back: what was kept for it is lost,
// said in one log line, and the game ends as ever.
TEST_F(GameInATerminal, EndLinesForAPipeWithoutReaderAreOneLogLine) {
    Launch launch = withConfig(QUICK_DEATH);
    launch.after_game = "| head -c 0";
    dieThenQuit(launch);
    EXPECT_FALSE(has(terminal->screen(), "You died")) << terminal->screen();
    EXPECT_EQ(countOf(logText(),
                      "DisplayManager: What the game printed while it drew could not be written out after "
                      "it (Broken pipe).\n"),
              1)
        << logText();
    expectShutDownLast();
}

TEST_F(GameInATerminal, SigtermMidRunEndsByTheSignalAndLeavesASaneTerminal) {
    const pid_t game = startARun({});
    ASSERT_GT(game, 0);
    ASSERT_EQ(kill(game, SIGTERM), 0);
    EXPECT_EQ(waitForStatus(), 128 + SIGTERM);
    expectTerminalGivenBack(128 + SIGTERM);
    EXPECT_TRUE(has(logText(), SHUT_DOWN_LINE)) << logText();
}

// Two stop signals at once: the second ends the process inside its handler, with no shut-down,
// and the terminal still comes back.
TEST_F(GameInATerminal, ASecondStopSignalEndsAtOnceAndStillGivesTheTerminalBack) {
    const pid_t game = startARun({});
    ASSERT_GT(game, 0);
    // Held still, the game receives both signals together when it goes on.
    ASSERT_EQ(kill(game, SIGSTOP), 0);
    ASSERT_EQ(kill(game, SIGINT), 0);
    ASSERT_EQ(kill(game, SIGTERM), 0);
    ASSERT_EQ(kill(game, SIGCONT), 0);
    const int status = waitForStatus();
    EXPECT_TRUE(status == 128 + SIGINT || status == 128 + SIGTERM) << status;
    expectTerminalGivenBack(status);
}

// A replay that goes wrong ends the process through exit(1); what it says on standard error comes
// out after the terminal is back.
TEST_F(GameInATerminal, AFailedReplayEndsWithStatusOneAndGivesTheTerminalBack) {
    std::string recording = readFileText(DELVIX_REPLAYS_DIR "/level-exits.rec");
    const size_t forged = recording.find("\n92 sum ");
    ASSERT_NE(forged, std::string::npos);
    char& digit = recording[forged + std::string("\n92 sum ").size()];
    digit = digit == '0' ? '1' : '0';
    std::ofstream(path("forged.rec")) << recording;
    startGame(withConfig("frame_time = 10\nreplay_file = " + path("forged.rec") + "\n"));
    EXPECT_EQ(waitForStatus(), 1);
    expectTerminalGivenBack(1);
    const std::string line = "Replay: " + path("forged.rec") + ": the world differs at frame 92";
    EXPECT_TRUE(has(withoutBlanks(terminal->screen()), withoutBlanks(line))) << terminal->screen();
    EXPECT_EQ(countOf(logText(), line), 1) << logText();
}

TEST_F(GameInATerminal, CtrlZStopsTheGameAndFgBringsItsScreenBackWhole) {
    Launch launch = withConfig(WALKING_SEED);
    launch.job_control = true;
    startGame(launch);
    waitForRun();
    ASSERT_TRUE(terminal->sendKeys({"C-z"}));
    waitForScreen("The game is stopped.", "Ctrl+Z did not stop the game");
    EXPECT_TRUE(has(terminal->screen(), SHELL_BEFORE)) << terminal->screen();
    EXPECT_FALSE(has(terminal->screen(), "Lives")) << terminal->screen();
    ASSERT_TRUE(terminal->sendKeys({"Enter"}));
    waitForScreen("Lives", "fg did not bring the game back");
    expectGridAt(0, 0);
}

// Ctrl+\ stops the game as SIGTERM does, terminal and recording whole, then ends it by SIGQUIT. The
// shell catches the signal itself, as an interactive one would ignore it, and lets the game have it.
TEST_F(GameInATerminal, CtrlBackslashShutsDownThenEndsBySigquit) {
    Launch launch = withConfig("record_file = " + path("run.rec") + "\n");
    launch.shell_setup = "trap : QUIT; ulimit -c 0";
    ASSERT_GT(startARun(launch), 0);
    ASSERT_TRUE(terminal->sendKeys({"C-\\"}));
    EXPECT_EQ(waitForStatus(), 128 + SIGQUIT);
    expectTerminalGivenBack(128 + SIGQUIT);
    EXPECT_EQ(countOf(logText(), "GameManager: SIGQUIT received; the game ends after frame "), 1) << logText();
    expectShutDownLast();
    expectAWholeRecording();
}

struct LostTerminalCase {
    const char* name;
    bool interactive_shell;
    const char* shell_setup;
    bool hang_up_heard;  // the game hears the hang-up, or (under nohup) only finds its terminal gone
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(LostTerminalCase)

class LostTerminal : public GameInATerminal, public ::testing::WithParamInterface<LostTerminalCase> {};

// The terminal is closed under the shell that runs the game: the shell passes on a SIGHUP and the
// kernel sends another. The game ends soon, as after Q, with its log and recording whole, whether
// the hang-up reaches it or (under nohup) only the terminal's end does.
TEST_P(LostTerminal, TheRunEndsWholeAndItsRecordingPlaysBack) {
    const LostTerminalCase& c = GetParam();
    Launch launch = withConfig("record_file = " + path("run.rec") + "\n");
    launch.shell_setup = c.shell_setup;
    launch.interactive_shell = c.interactive_shell;
    const pid_t game = startARun(launch);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(terminal->killPane());
    waitForTheGameToEnd(game);
    expectShutDownLast();
    EXPECT_EQ(countOf(logText(), "GameManager: SIGHUP received"), c.hang_up_heard ? 1 : 0) << logText();
    if (!c.hang_up_heard) {
        EXPECT_EQ(countOf(logText(), "DisplayManager: The terminal is gone"), 1) << logText();
    }
    expectAWholeRecording();
}

INSTANTIATE_TEST_SUITE_P(Ways, LostTerminal,
                         ::testing::Values(LostTerminalCase{"UnderAnInteractiveShell", true, "", true},
                                           LostTerminalCase{"UnderAScriptShell", false, "", true},
                                           LostTerminalCase{"UnderNohup", false, "trap '' HUP", false}),
                         caseName<LostTerminalCase>);

// Over a real SSH connection to this machine, dropped under the player's interactive shell that
// runs the game: sshd hangs the session's terminal up, the shell passes the hang-up on, and the run
// ends whole.
TEST_F(GameInATerminal, ADroppedSshConnectionEndsTheRunWhole) {
    if (!SshServer::installed()) {
        GTEST_SKIP() << "openssh-server is not installed (no /usr/sbin/sshd): the game over SSH is not tried";
    }
    SshServer server(path("sshd"));
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
    Launch launch = withConfig("record_file = " + path("run.rec") + "\n");
    launch.runner = server.clientCommand();
    launch.interactive_shell = true;
    startGame(launch);
    waitForRun();
    // The client goes as a dropped network leaves it, without a word to the server.
    const pid_t client = terminal->panePid();
    ASSERT_GT(client, 0);
    ASSERT_EQ(kill(client, SIGKILL), 0);
    const auto give_up = std::chrono::steady_clock::now() + seconds(30);
    while (!has(logText(), SHUT_DOWN_LINE) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    expectShutDownLast();
    EXPECT_EQ(countOf(logText(), "GameManager: SIGHUP received"), 1) << logText();
    expectAWholeRecording();
}

struct FailedStartCase {
    const char* name;
    int columns;
    int rows;
    const char* before_game;
    const char* line;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(FailedStartCase)

class TerminalFailedStart : public GameInATerminal, public ::testing::WithParamInterface<FailedStartCase> {};

// A terminal the game cannot play in: status 1, one line in the log and on the screen, and the
// game itself never started.
TEST_P(TerminalFailedStart, OneLineAndStatusOne) {
    const FailedStartCase& c = GetParam();
    Launch launch;
    launch.columns = c.columns;
    launch.rows = c.rows;
    launch.before_game = c.before_game;
    startGame(launch);
    EXPECT_EQ(waitForStatus(), 1);
    expectTerminalGivenBack(1);
    EXPECT_TRUE(has(withoutBlanks(terminal->screen()), withoutBlanks(c.line))) << terminal->screen();
    EXPECT_EQ(countOf(logText(), std::string(c.line) + "\n"), 1) << logText();
    EXPECT_EQ(countOf(logText(), "==Starting Delvix=="), 0) << logText();
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalFailedStart,
    ::testing::Values(
        FailedStartCase{"TooSmall", 60, 20, "",
                        "DisplayManager: Error! The terminal is 60 x 20 cells; the game needs at least 80 x 24."},
        FailedStartCase{"TooNarrow", 79, 30, "",
                        "DisplayManager: Error! The terminal is 79 x 30 cells; the game needs at least 80 x 24."},
        FailedStartCase{"UnknownType", 80, 24, "TERM=no-such-terminal",
                        "DisplayManager: Error! The terminal type 'no-such-terminal' (TERM) is not known here."},
        FailedStartCase{"DumbType", 80, 24, "TERM=dumb",
                        "DisplayManager: Error! The terminal type 'dumb' (TERM) cannot move the cursor or clear the "
                        "screen."},
        FailedStartCase{"NoType", 80, 24, "env -u TERM",
                        "DisplayManager: Error! TERM is not set, so the terminal's type is not known."},
        // With no display either, so the game cannot open a window in its place.
        FailedStartCase{"NoTerminalAtAll", 80, 24, "env -u DISPLAY setsid -w",
                        "DisplayManager: Error! Cannot open the terminal '/dev/tty': No such device or address."}),
    caseName<FailedStartCase>);

// A run recorded in the terminal plays back in a window with every checksum equal.
TEST_F(GameInATerminal, ARecordingMadeHereReplaysInAWindow) {
    startGame(withConfig(std::string(WALKING_SEED) + QUICK_DEATH + "record_file = " + path("run.rec") + "\n"));
    waitForRun();
    for (const char* key : {"Left", "a", "D", "Right", "w", "S"}) ASSERT_TRUE(terminal->sendKeys({key}));
    waitForScreen(TITLE_TEXT, "the run never ended");
    ASSERT_TRUE(terminal->sendKeys({"q"}));
    EXPECT_EQ(waitForStatus(), 0);
    const std::string recording = readFileText(path("run.rec"));
    ASSERT_TRUE(has(recording, "\nend ")) << recording;
    // Walking moved the player: the recording holds key presses, not only the title's P and Q.
    EXPECT_GE(countOf(recording, " press "), 4) << recording;

    std::string why;
    ASSERT_NE(Desktop::shared(why), nullptr) << why;
    GameRun replay("terminal-recording-in-a-window",
                   "display = window\nframe_time = 0\nreplay_file = " + path("run.rec") + "\n");
    ASSERT_TRUE(replay.start({{"ALSOFT_DRIVERS", "null"}, {"ASAN_OPTIONS", "detect_leaks=0"}}, why)) << why;
    ASSERT_TRUE(replay.waitForExit(seconds(120))) << replay.logText();
    EXPECT_EQ(replay.process().exitStatus(), 0) << replay.process().describeEnd() << replay.logText();
    EXPECT_TRUE(has(replay.logText(), "GameManager: Replay of " + path("run.rec") + " finished after "))
        << replay.logText();
}

// A run recorded in a real window, keys from a keyboard, plays back here with every checksum equal.
TEST_F(GameInATerminal, ARecordingMadeInAWindowReplaysHere) {
    std::string why;
    Desktop* desktop = Desktop::shared(why);
    ASSERT_NE(desktop, nullptr) << why;
    GameRun window_run(
        "window-recording-for-a-terminal",
        std::string(WALKING_SEED) + "display = window\nframe_time = 20\nrecord_file = " + path("window.rec") + "\n");
    ASSERT_TRUE(window_run.start({{"ALSOFT_DRIVERS", "null"}, {"ASAN_OPTIONS", "detect_leaks=0"}}, why)) << why;
    const std::string window = desktop->waitForWindow("Dragonfly", seconds(60));
    ASSERT_FALSE(window.empty()) << window_run.logText() << window_run.errorText();
    ASSERT_TRUE(window_run.waitFor([&] { return has(window_run.logText(), "First frame shown"); }, seconds(60)));
    ASSERT_TRUE(desktop->activate(window));
    for (const char* key : {"p", "Left", "a", "d", "Right", "alt+F4"}) ASSERT_TRUE(desktop->pressKeys(key)) << key;
    ASSERT_TRUE(window_run.waitForExit(seconds(60))) << window_run.logText();
    EXPECT_EQ(window_run.process().exitStatus(), 0) << window_run.process().describeEnd();
    const std::string recording = readFileText(path("window.rec"));
    ASSERT_TRUE(has(recording, " press P\n")) << recording;

    startGame(withConfig("frame_time = 0\nreplay_file = " + path("window.rec") + "\n"));
    EXPECT_EQ(waitForStatus(), 0);
    EXPECT_TRUE(has(logText(), "GameManager: Replay of " + path("window.rec") + " ")) << logText();
    EXPECT_EQ(countOf(logText(), "Replay: "), 0) << logText();
}

}  // namespace

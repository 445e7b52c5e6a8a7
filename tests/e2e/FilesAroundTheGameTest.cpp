// The files around the real game: two copies started in one folder keep their logs and recordings
// apart, and a FIFO named as the font does not keep the window from appearing.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "df/RecordingFile.h"
#include "support/GameRun.h"
#include "support/XvfbServer.h"

namespace {

using std::chrono::seconds;

const char* const START_LINE = "==Starting Delvix==";

TEST(FilesAroundTheGame, TwoCopiesInOneFolderKeepTheirLogsAndRecordingsApart) {
    GameRun first("two-copies", "display = headless\n");
    const std::string recording = first.path("run.rec");
    first.addSetting("record_file = " + recording);
    std::string why;
    ASSERT_TRUE(first.start({{"ALSOFT_DRIVERS", "null"}}, why)) << why;
    ASSERT_TRUE(first.waitFor([&] { return recordsFrame(recording, 5); }, seconds(60))) << first.logText();

    // The second copy, as a double click starts it: the same folder, the same settings.
    ChildLaunch launch;
    launch.arguments = {"./delvix"};
    launch.directory = DELVIX_RUN_DIR;
    launch.environment = {
        {"DRAGONFLY_CONFIG", first.path("df-config.txt")}, {"DRAGONFLY_LOG", std::nullopt}, {"ALSOFT_DRIVERS", "null"}};
    launch.output_file = first.path("stdout-2.txt");
    launch.error_file = first.path("stderr-2.txt");
    ChildProcess second;
    ASSERT_TRUE(second.start(launch, why)) << why;
    const std::string second_log = first.path("game-2.log");
    const auto give_up = std::chrono::steady_clock::now() + seconds(60);
    while (readFileText(second_log).find("First frame shown") == std::string::npos && second.running() &&
           std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(second.running()) << second.describeEnd() << "\n" << readFileText(first.path("stderr-2.txt"));

    // The run the second copy plays is not recorded: its player is told where they look.
    const std::string not_recorded =
        "Recorder: " + recording + " is being written by another copy of the game; this run is not recorded\n";
    EXPECT_EQ(readFileText(first.path("stderr-2.txt")),
              "LogManager: log file '" + first.path("game.log") +
                  "' is in use by another copy of the game; this one logs to '" + second_log + "'\n" + not_recorded);
    EXPECT_EQ(countOf(readFileText(second_log), not_recorded), 1) << readFileText(second_log);
    EXPECT_EQ(countOf(readFileText(second_log), START_LINE), 1);

    ASSERT_TRUE(second.sendSignal(SIGTERM));
    ASSERT_TRUE(first.process().sendSignal(SIGTERM));
    ASSERT_TRUE(second.waitForExit(seconds(60)));
    ASSERT_TRUE(first.waitForExit(seconds(60)));
    EXPECT_EQ(countOf(first.logText(), START_LINE), 1) << "the first copy's log was written over:\n" << first.logText();
    df::RecordingFile recorded;
    const df::Result loaded = df::RecordingFile::load(recording, recorded);
    EXPECT_TRUE(loaded) << loaded.reason();
    EXPECT_FALSE(recorded.cut_short) << "the recording has no end line";
}

// Opening a FIFO waits for a writer: the game once hung there before its window appeared.
TEST(FilesAroundTheGame, AFontThatIsAFifoFallsBackAndTheWindowAppears) {
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    std::string why;
    XvfbServer& server = XvfbServer::shared(why);
    ASSERT_FALSE(server.display().empty()) << why;
    GameRun game("font-fifo", "");
    const std::string fifo = game.path("font.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    game.addSetting("font_file = " + fifo);
    ASSERT_TRUE(game.startInWindow(server.display(), why)) << why;
    EXPECT_TRUE(game.waitFor([&] { return countOf(game.logText(), "First frame shown") == 1; }, seconds(60)))
        << game.process().describeEnd() << "\n"
        << game.logText();
    EXPECT_EQ(countOf(game.logText(), "DisplayManager: Warning! Font '" + fifo + "' could not be loaded; using '"), 1)
        << game.logText();
    ASSERT_TRUE(game.process().sendSignal(SIGTERM));
    EXPECT_TRUE(game.waitForExit(seconds(60)));
}

}  // namespace
